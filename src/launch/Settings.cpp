/*
 * Turns the settings file's bytes into a SaverOptions and back, both ways driven by the
 * SettingFields table. Reading finds each key wherever it stands, takes the next line as its
 * value, and checks ranges only after every value has been parsed. Writing puts out the table's
 * rows in order.
 */
#include "launch/Settings.h"

#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/IntConvert.h"
#include "platform/LineList.h"

#include <algorithm>
#include <string>

namespace wipora {
namespace {

// Folds A to Z alone, whatever the locale. The size test must come first, because this form of
// std::equal reads b as far as a reaches.
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::filesystem::path SettingsPathBeside(std::string_view programPath)
{
    // In UTF-8 a backslash byte is always a character of its own, never part of another.
    const std::size_t cut = programPath.rfind('\\');
    // The cut keeps the backslash: in "C:\W\a.scr" the last one is at index 4, so five characters
    // stay.
    const std::string_view folder = cut == std::string_view::npos ? std::string_view{} : programPath.substr(0, cut + 1);
    const std::string name = std::string(folder) + std::string(SettingsFileName);
    // Going through u8string makes the path read the bytes as UTF-8 rather than in the system's
    // narrow encoding.
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

SaverOptions ParseOptions(std::string_view bytes)
{
    SaverOptions options;
    const auto lines = SplitLines(bytes);
    for (const SettingField& field : SettingFields) {
        // Of duplicate keys the first counts; a missing key keeps its default.
        auto key = std::find_if(lines.begin(), lines.end(), [&](std::string_view line) { return EqualIgnoringCase(line, field.key); });
        if (key == lines.end()) continue;
        const auto valueIndex = static_cast<std::size_t>(key - lines.begin()) + 1;
        if (valueIndex >= lines.size())
            throw EListError("リストのインデックスが範囲を超えています (" + std::to_string(valueIndex) + ")");
        options.*field.value = StrToInt(lines[valueIndex]);
    }
    const SaverOptions defaults;
    for (const SettingField& field : SettingFields) {
        int& value = options.*field.value;
        // Nothing is clamped to the nearer bound: a power of 11 becomes 7, not 10.
        if (value < field.low || value > field.high) value = defaults.*field.value;
    }
    return options;
}

SaverOptions ReadOption(const std::filesystem::path& file)
{
    if (!files::CanOpenForReading(file)) return {};
    return ParseOptions(files::LoadForReading(file));
}

void SaveOption(const std::filesystem::path& file, const SaverOptions& options)
{
    std::string text;
    for (const SettingField& field : SettingFields) {
        text.append(field.key).append("\r\n");
        text.append(std::to_string(options.*field.value)).append("\r\n");
    }
    files::ReplaceWith(file, text);
}

} // namespace wipora
