// The program's entry on Windows:
// - wWinMain; the command line split by the system's own rules (CommandLineToArgvW), then the
//   portable launch
// Missing: nothing known.
#include "backends/win32/Platform.h"
#include "backends/win32/Utf16.h"
#include "launch/Launch.h"

#include <shellapi.h>
#include <windows.h>

#include <string>
#include <vector>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; argv && i < count; ++i) args.push_back(wipora::win32::Narrow(argv[i]));
    LocalFree(argv);

    wipora::win32::Win32Platform platform;
    return wipora::Launch(platform, args);
}
