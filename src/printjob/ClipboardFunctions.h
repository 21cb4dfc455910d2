#pragma once

class Vellora1;
class WASTEfield;

// "Print" and "Clear" under Clipboard Functions.
namespace ClipboardFunctions {

// Prints what the Clipboard holds through buffer, leaving the Clipboard as it is.
void printClipboard(WASTEfield& buffer);

// Connects the two buttons and hands Print Clipboard the main window's buffer.
void install(Vellora1& window);

} // namespace ClipboardFunctions
