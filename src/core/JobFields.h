#pragma once

class Canvas;
class WASTEfield;

// What the jobs work on: the main window's hidden working fields and its picture holder. The
// main window owns them for the whole run; start-up hands them to each job as it installs it, so
// a job never reaches for the window and a test can give a job fields of its own.
struct JobFields {
    WASTEfield& savedClipboard;  // the user's Clipboard while a job borrows it
    WASTEfield& lastJob;         // what the last copy command brought
    WASTEfield& print;           // the material being printed or added to the PrintBoard
    WASTEfield& stamp;           // the stamp being composed; the PrintBoard's scratch field
    WASTEfield& clipboardBuffer; // Print Clipboard's buffer
    WASTEfield& boardBuffer;     // the PrintBoard while an entry is appended to it
    Canvas& pictureHolder;       // a dropped picture on its way to the Clipboard
};
