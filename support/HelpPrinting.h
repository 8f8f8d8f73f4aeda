#pragma once

namespace vantory {

// Prints the text of the shared help window's TextArea1, one block to a
// page, with "page N" and the job's time stamp at the foot of every page.
// Asks for the printer first; a cancelled dialog prints nothing. Both File >
// Print Help items (the help window's and the main window's) run this.
void PrintHelpText();

}  // namespace vantory
