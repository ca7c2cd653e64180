/*
 * Reads and writes the settings as pairs of lines, a key and then its value, both directions
 * driven by SettingFields. ReadOption loads the bytes, SettingsText makes them text or raises, and
 * ParseOptions looks up each key.
 */
#include "settings/SettingsFile.h"

#include "framework/Exceptions.h"
#include "framework/Files.h"
#include "framework/IntConvert.h"
#include "framework/LineList.h"
#include "framework/Text.h"

#include <algorithm>
#include <string>
#include <utility>

namespace wipora {

namespace {

// Blanks an editor leaves at the end of a line are not seen, but blanks before a key are.
std::string_view WithoutTrailingBlanks(std::string_view line) { return line.substr(0, line.find_last_not_of(" \t") + 1); }

// The file's text, which the line list would cut at a NUL: there the rest of the user's
// settings would be lost in silence and saved over as defaults.
std::string SettingsText(std::string_view bytes, const std::filesystem::path& file)
{
    auto text = TextOfFile(bytes);
    if (!text) throw Exception("ファイル " + files::DisplayName(file) + " は UTF-16 として読めません (not valid UTF-16)");
    if (const std::size_t nul = text->find('\0'); nul != std::string::npos) {
        const std::string_view before = std::string_view(*text).substr(0, nul);
        const bool lineBegins = before.empty() || before.back() == '\r' || before.back() == '\n';
        const std::string line = std::to_string(SplitLines(before).size() + (lineBegins ? 1 : 0));
        throw Exception("ファイル " + files::DisplayName(file) + " の " + line + " 行目に NUL 文字があります (a NUL byte on line " + line +
                        ")");
    }
    return std::move(*text);
}

} // namespace

SaverOptions ParseOptions(std::string_view bytes, const std::filesystem::path& file)
{
    SaverOptions options;
    const std::string text = SettingsText(bytes, file);
    const auto lines = SplitLines(text);
    for (const SettingField& field : SettingFields) {
        // The first matching line wins, so a repeated key is ignored. A key that is absent leaves
        // the field at its default.
        auto key = std::find_if(lines.begin(), lines.end(),
                                [&](std::string_view line) { return EqualIgnoringCase(WithoutTrailingBlanks(line), field.key); });
        if (key == lines.end()) continue;
        const auto valueIndex = static_cast<std::size_t>(key - lines.begin()) + 1;
        // The value is whatever line follows the key, so a key on the last line has none and
        // raises.
        if (valueIndex >= lines.size()) throw EListError("リストのインデックスが範囲を超えています (" + std::to_string(valueIndex) + ")");
        const auto value = TryStrToInt(lines[valueIndex]);
        if (!value) throw NotAnIntegerError(files::TextFromFile(lines[valueIndex]));
        options.*field.value = *value;
    }
    const SaverOptions defaults;
    // Ranges are checked after every field is read: a number out of range falls back quietly,
    // Power 11 becoming 7, while text that is no number has already raised above.
    for (const SettingField& field : SettingFields) {
        int& value = options.*field.value;
        if (value < field.low || value > field.high) value = defaults.*field.value;
    }
    return options;
}

SaverOptions ReadOption(const std::filesystem::path& file)
{
    // A file that cannot be opened gives the defaults and no error.
    if (!files::CanOpenForReading(file)) return {};
    return ParseOptions(files::LoadForReading(file), file);
}

void SaveOption(const std::filesystem::path& file, const SaverOptions& options)
{
    std::string text;
    for (const SettingField& field : SettingFields) {
        text.append(field.key).append("\r\n");
        // Values are written unchecked; one out of range becomes the default when ParseOptions
        // next reads it.
        text.append(std::to_string(options.*field.value)).append("\r\n");
    }
    // The whole text is built before the file is touched.
    files::ReplaceWith(file, text);
}

} // namespace wipora
