#pragma once

class Vellora1;

namespace HelpTags {

// Gives the main window's controls their help tags.
void installMainWindowTags(Vellora1& window);

} // namespace HelpTags
