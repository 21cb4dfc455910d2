#pragma once

class MainPalette;

namespace HelpTags {

// Gives the main window's controls their help tags.
void installMainWindowTags(MainPalette& window);

} // namespace HelpTags
