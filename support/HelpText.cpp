#include "HelpText.h"

namespace vantory {

// Paragraph five keeps two blanks after each of its first two sentences.
const char* const kHelpText =
    "Vantory makes full names drawn at random from a table of First Names and a table of "
    "Last Names."
    "\r\r"
    "Click Names > Show First Names in the menu bar to bring up a window with a table and "
    "controls to add and delete names, load a file of First Names, save the names in the "
    "table to a file, or use default First Names."
    "\r\r"
    "The data in the table is saved automatically when you close the window and loaded at "
    "the next session."
    "\r\r"
    "Click Names > Show Last Names to bring up the same kind of table for Last Names."
    "\r\r"
    "On the Control Panel, set the Up/Down counter for the number of random Full Names to "
    "generate from the First and Last Name Tables.  Use File > Print Names to generate the "
    "requested number of random Full Names, five names per row.  Use File > Save Names to a "
    "File to make a plain text file of Full Names.";

}  // namespace vantory
