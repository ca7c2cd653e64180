/*
 * Starts the program in the mode its first argument selects and stays until that mode is done.
 * ModeFor looks the argument up in the Switches table, and Launch calls the matching function. The
 * options, saver and preview functions each hold their form as a local around the message loop, so
 * the form lives exactly as long as the loop needs it. Exceptions from any mode end up in the one
 * handler in Launch.
 */
#include "launch/Launch.h"

#include "framework/Application.h"
#include "framework/IntConvert.h"
#include "options/TfrmOption.h"
#include "saver/TfrmWipora.h"

#include <array>
#include <exception>
#include <string_view>

namespace wipora {
namespace {

constexpr std::string_view NoPasswordMessage = "このｽｸﾘｰﾝｾｰﾊﾞｰはﾊﾟｽﾜｰﾄﾞ設定に対応していません。";

constexpr std::array<SwitchRow, 4> Switches{{
    {{"/s", "-s", "/S", "-S"},
     LaunchMode::Saver,
     {},
     "run the saver over the whole screen; a key, a click or a move of the pointer by exactly 2 pixels ends it"},
    {{"/c", "-c"}, LaunchMode::Options, {}, "open the settings dialog, as any other first argument does, and none"},
    {{"/p", "-p"},
     LaunchMode::Preview,
     "WINDOW",
     "show the title picture inside the X window WINDOW (decimal, or hexadecimal after 0x) until that window goes"},
    {{"/a"}, LaunchMode::PasswordAnswer, {}, "answer that the saver has no passwords"},
}};

} // namespace

std::span<const SwitchRow> SwitchTable() { return Switches; }

LaunchMode ModeFor(std::string_view argument)
{
    // Empty spellings are skipped, so a missing first argument, which arrives as an empty view,
    // matches no row and opens the options. Case counts: "/S" is listed, but "/P" is not and opens
    // the options too.
    for (const SwitchRow& row : Switches)
        for (std::string_view candidate : row.spellings)
            if (!candidate.empty() && candidate == argument) return row.mode;
    return LaunchMode::Options;
}

namespace {

void RunOptions(Platform& platform)
{
    TfrmOption form(platform);
    form.Show();
    platform.RunMessageLoop();
}

void RunSaver(Platform& platform, const HackRun& run)
{
    // The lambda holds platform and run by reference; both belong to the caller and outlive the
    // form.
    TfrmWipora form(platform, 0, [&] { return ResolveSaverOptions(run, platform.SettingsPath()); });
    form.Show();
    platform.RunMessageLoop();
}

void RunPreview(Platform& platform, std::string_view hostArgument)
{
    // Tested before the argument is read, so with a saver window up even a bad window id ends
    // quietly.
    if (platform.SaverWindowExists()) return;
    // A missing id is an empty text, which raises here and is shown by Launch.
    const WindowId host = StrToInt(hostArgument);
    // A host that is already gone (or 0) has no window to draw into: leave at once rather
    // than fall back to a full-screen window.
    if (host == 0) return;
    const auto hostRect = platform.ShowPreviewHost(host);
    if (!hostRect) return;
    TfrmWipora form(platform, host);
    form.SetBounds({0, 0, hostRect->w, hostRect->h});
    form.Show();
    platform.RunMessageLoop();
}

} // namespace

int Launch(Platform& platform, std::span<const std::string> args)
{
    // The default host and empty overrides make this a run in our own windows with the settings
    // file's values unchanged.
    HackRun run;
    run.args.assign(args.begin(), args.end());
    return Launch(platform, run);
}

int Launch(Platform& platform, const HackRun& run)
{
    // 1 means only that the lock was not obtained; a run that ended in an error box still returns
    // 0.
    if (!platform.TakeInstanceLock()) return 1;
    const auto argument = [&](std::size_t n) { return n < run.args.size() ? std::string_view(run.args[n]) : std::string_view{}; };
    try {
        switch (ModeFor(argument(0))) {
        case LaunchMode::Options:
            RunOptions(platform);
            break;
        case LaunchMode::Saver:
            RunSaver(platform, run);
            break;
        case LaunchMode::Preview:
            RunPreview(platform, argument(1));
            break;
        case LaunchMode::PasswordAnswer:
            platform.ShowMessage(NoPasswordMessage);
            break;
        }
    } catch (const std::exception& failure) {
        platform.ShowError(ErrorBoxText(failure.what()));
    }
    return 0;
}

} // namespace wipora
