#pragma once

#include <string>

// Each test runs with HOME and the XDG folders in a fresh temporary folder,
// so no test touches a real user's files.
namespace testing_support {

// The temporary folder of the running test.
const std::string& TestRoot();
// Writes a file (creating its folders); the bytes are taken as they are.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// The program's preferences folder for the running test.
std::string PreferencesPath();
std::string DocumentsPath();

}  // namespace testing_support
