#pragma once

#include <QString>

class Vellora1;
struct JobFields;
class PaletteButton;
class Timer;

// The selection-print jobs of the main window: save the user's Clipboard, have the application
// in front copy its selection, print what arrives (with a stamp or a note where the button
// says so), then give the Clipboard back and return that application to the front.
namespace SelectionJobs {

struct Variant {
    PaletteButton* Vellora1::*button; // nullptr for the note jobs, started by the note window
    Timer* Vellora1::*firstTimer;     // nullptr for the note jobs
    Timer* Vellora1::*secondTimer;
    bool stamp;
    bool note;
    bool pageSetup;
    bool hidesOnEmpty;
};

// How the second step of a job ends, from what the copy left on the Clipboard.
enum class Exit {
    Empty,   // a text, but empty: the copy did not happen (nothing selected)
    Repeat,  // the same text as the last job's: the selection did not change
    Nothing, // neither text nor picture
    Print,   // the selection, printed
};

// The decision of the second step: offersText and text are the Clipboard's text, offersPicture
// whether it offers a picture instead, lastText the text the previous job copied.
Exit exitFor(bool offersText, const QString& text, bool offersPicture, const QString& lastText);

// Connects the print buttons, the Page Setup button and the timers of the main window.
void install(Vellora1& window);

// Where the copy step finds the application whose selection it copies.
enum class FrontApp {
    TakeFromDesktop,     // the one in front now; it is remembered for the end of the job
    BringBackRemembered, // the one remembered when the note window opened, brought back first
};

// The copy step of a job: keeps the last job's text, has the application in front copy its
// selection into the last-job field and starts the second timer. Returns false when this
// application is in front or the copy cannot be asked for (the job ends with the message and
// the user's Clipboard given back).
bool copyStep(const JobFields& fields, Timer& secondTimer,
              FrontApp front = FrontApp::TakeFromDesktop);

// The start of a note job from the note window's Add Note: saves the user's Clipboard and runs
// the copy step for the application the note is for.
void startNoteJob(Vellora1& window, const JobFields& fields, bool withPageSetup);

// The note jobs' variants, for the note window.
const Variant& noteVariant(bool withPageSetup);

} // namespace SelectionJobs
