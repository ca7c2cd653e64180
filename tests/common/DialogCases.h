#pragma once
// The settings dialog's scenarios that both systems must pass alike, as a table: each case starts
// the dialog over a settings file, does its steps on the dialog (with what it must show between
// them), and ends with the dialog closed or open and the file as it must be. DialogScenarios.cpp
// runs every case over each system's DialogDriver.
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace wipora::expected {

// What the controls show: the two speed buttons that are down (one of each group), the
// slider's position (and the number beside it), the check box, and the status text (unchecked
// when not given: a click moves the real pointer on one system and not on the other).
struct Shown {
    std::array<std::string_view, 2> down;
    int power;
    bool checked;
    std::optional<std::string_view> status;
};

struct DialogStep {
    enum class Kind {
        Click,   // control
        SlideTo, // power
        PressEscape,
        PressTab,
        CloseWithTheFrameButton,
        PointAt, // control; the status it shows, or none: the text stays
        MakeTheFileUnwritable,
        MakeTheFileWritable,
        Shows,    // shown
        FileIs,   // text: the file's bytes
        ErrorBox, // text, or none: the save refused at the unwritable file
        StaysOpen,
        Focused, // control
        ShowsTheFramesInTurn,
    };
    Kind kind;
    std::string_view control = {};
    int power = 0;
    std::optional<std::string> text = {};
    Shown shown = {};
};

enum class Outcome {
    Closed,
    Open
};

struct DialogCase {
    std::string_view name;               // a test name: letters and digits
    std::optional<std::string> settings; // the file before the start; none: there is none
    std::vector<DialogStep> steps;
    Outcome outcome;
    std::string file; // the file at the end
};

const std::vector<DialogCase>& DialogCases();

inline std::ostream& operator<<(std::ostream& out, const DialogCase& c) { return out << c.name; }

// The error of a file that cannot be written, quoting its path.
inline std::string CannotCreate(std::string_view path) { return "ファイル " + std::string(path) + " を作成できません."; }

} // namespace wipora::expected
