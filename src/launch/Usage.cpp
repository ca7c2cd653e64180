/*
 * Decides whether the usage was asked for and builds its text. Table entries become rows of
 * spellings and help, Section lays them out in an aligned, wrapped column, and UsageText joins the
 * sections with the fixed texts. A switch added to a table therefore shows up by itself, while the
 * synopsis and the rules are written by hand and must be kept in step.
 */
#include "launch/Usage.h"

#include "launch/Launch.h"
#include "launch/NamedOption.h"
#include "launch/SystemSwitch.h"

#include <algorithm>
#include <span>
#include <vector>

namespace wipora {
namespace {

// The block ends in a line break of its own, so the "\n" that UsageText adds after it makes a
// blank line.
constexpr std::string_view Synopsis = R"(Usage: wipora [--x11 | --wayland] [/s | /c | /p WINDOW | /a]
       wipora --root | --window-id WINDOW [--standard | --random] [--slow | --fast] [--power N]
       wipora --help | -h
)";

constexpr std::string_view Summary = "Wipora Saver freezes a snapshot of the desktop and wipes it darker, row by row.\n";

constexpr std::string_view SwitchesHeading = "Switches (the first argument):\n";
constexpr std::string_view HelpLine = "print this and exit";

constexpr std::string_view SystemHeading = "The system (one dash or two, anywhere on the command line):\n";
constexpr std::string_view SystemRule = R"(Without either: Wayland where WAYLAND_DISPLAY names a compositor that offers the layer shell,
or where no DISPLAY stands beside it; X11 otherwise. The preview, the hack options and this
text are X11's whatever is given.
)";

constexpr std::string_view HackOptionsHeading =
    "Hack options, for a screen-saver daemon (one dash or two, anywhere on the command line):\n";
// The defaults named here repeat the initialisers of SaverOptions by hand; change both together.
constexpr std::string_view HostedRun = R"(A host's run (-root, -window-id, or XSCREENSAVER_WINDOW set) takes its settings from these
options alone, with the defaults (standard, fast, power 7) for what they leave out, and reads no
settings file; a run of your own (/s) takes the settings file's, each option replacing its
value for that run only. None is ever written to the file. A host's run reports each option it
cannot take, one line each on standard error, and goes on without it.
)";

constexpr std::string_view SettingsFileHeading = "Settings file (only the settings dialog writes it):\n";
constexpr std::string_view SettingsFileRule = R"(  by the rule $XDG_CONFIG_HOME/wipora/Wipora.ini, or ~/.config/wipora/Wipora.ini where
  XDG_CONFIG_HOME is unset or not an absolute path
)";

constexpr std::string_view ExitStatus = R"(Exit status: 1 when another instance runs for you on this display, otherwise 0.
More in wipora(6).
)";

// A row's help starts at HelpColumn, or one space past the widest spellings of its section where
// they reach further, and wraps into lines of at most LineWidth.
constexpr std::string_view RowIndent = "  ";
constexpr std::size_t HelpColumn = 24;
constexpr std::size_t LineWidth = 95;

// The spellings are built and owned here, but help is only a view, so the text it points at must
// outlive the row.
struct Row {
    std::string spellings;
    std::string_view help;
};

// Distinct switches, each with its value: "/p WINDOW, -p WINDOW".
std::string Listed(std::span<const std::string_view> spellings, std::string_view value)
{
    std::string listed;
    for (std::string_view spelling : spellings) {
        // Empty entries only fill up the row's fixed-size array.
        if (spelling.empty()) continue;
        if (!listed.empty()) listed += ", ";
        listed += spelling;
        if (!value.empty()) listed += " " + std::string(value);
    }
    return listed;
}

// One option in its two spellings, the value once: "-power, --power N".
std::vector<Row> RowsOf(const std::vector<NamedOption>& options)
{
    std::vector<Row> rows;
    for (const NamedOption& option : options) {
        const std::string name(option.name);
        rows.push_back({"-" + name + ", --" + name + (option.TakesValue() ? " " + std::string(option.value) : ""), option.help});
    }
    return rows;
}

std::vector<Row> SwitchRows()
{
    std::vector<Row> rows;
    for (const SwitchRow& row : SwitchTable()) rows.push_back({Listed(row.spellings, row.value), row.help});
    // The help row is added after the table's own, from the same array that UsageAsked searches.
    rows.push_back({Listed(HelpSwitches, {}), HelpLine});
    return rows;
}

// Works in two passes: the first finds a column that suits every row, the second breaks each help
// text at its spaces. Widths are counted in bytes, so the columns line up for ASCII text.
std::string Section(std::string_view heading, const std::vector<Row>& rows)
{
    std::size_t column = HelpColumn;
    // Spellings of 21 characters still fit the column of 24 (2 + 21 + 1); 22 characters move the
    // whole section's help to 25.
    for (const Row& row : rows) column = std::max(column, RowIndent.size() + row.spellings.size() + 1);
    std::string text(heading);
    for (const Row& row : rows) {
        std::string line = std::string(RowIndent) + row.spellings;
        // This only ever pads: the column is at least one past the end of every row's spellings.
        line.resize(column, ' ');
        for (std::string_view rest = row.help; !rest.empty();) {
            const std::string_view word = rest.substr(0, rest.find(' '));
            // Drops the word and the space behind it. The last word has no such space, and without
            // the min the view would be moved past its end.
            rest.remove_prefix(std::min(rest.size(), word.size() + 1));
            const bool lineHasWords = line.size() > column;
            // A line longer than the column already holds a word. The first word is placed without
            // a width test, so one too long for the line overruns it instead of leaving an empty
            // line. At 90 characters a word of 4 still fits (90 + 1 + 4 = 95), while one of 5
            // wraps.
            if (lineHasWords && line.size() + 1 + word.size() > LineWidth) {
                text += line + "\n";
                line.assign(column, ' ');
            } else if (lineHasWords) {
                line += ' ';
            }
            line += word;
        }
        text += line + "\n";
    }
    return text;
}

} // namespace

bool UsageAsked(const HackRun& run)
{
    // The empty test has to stand before front(), which is undefined without arguments.
    if (run.host.Hosted() || run.args.empty()) return false;
    return std::ranges::find(HelpSwitches, run.args.front()) != HelpSwitches.end();
}

std::string UsageText(const std::filesystem::path& settingsFile)
{
    return std::string(Synopsis) + "\n" + std::string(Summary) + "\n" + Section(SwitchesHeading, SwitchRows()) + "\n" +
           Section(SystemHeading, RowsOf(choice::SystemSwitchNames())) + std::string(SystemRule) + "\n" +
           Section(HackOptionsHeading, RowsOf(HackOptionNames())) + std::string(HostedRun) + "\n" + std::string(SettingsFileHeading) +
           std::string(RowIndent) + settingsFile.string() + "\n" + std::string(SettingsFileRule) + "\n" + std::string(ExitStatus);
}

} // namespace wipora
