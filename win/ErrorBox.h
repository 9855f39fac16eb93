#pragma once
// The add-in's messages: a message box with no owner window, the caption
// "Tavelin" and the error icon (or, for news that is no error, the
// information icon).
#include <string>

namespace win {

void ShowErrorBox(const std::string& text);
void ShowInformationBox(const std::string& text);

// "Cannot read the file PATH.": a text file that is there but could not be read.
void ShowUnreadableFile(const std::string& path);

}  // namespace win
