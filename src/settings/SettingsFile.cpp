#include "settings/SettingsFile.h"

#include "framework/Exceptions.h"
#include "framework/Files.h"
#include "framework/IntConvert.h"
#include "framework/LineList.h"
#include "framework/Text.h"

#include <algorithm>
#include <string>

namespace wipora {

SaverOptions ParseOptions(std::string_view bytes)
{
    SaverOptions options;
    const auto lines = SplitLines(bytes);
    for (const SettingField& field : SettingFields) {
        auto key = std::find_if(lines.begin(), lines.end(), [&](std::string_view line) { return EqualIgnoringCase(line, field.key); });
        if (key == lines.end()) continue;
        const auto valueIndex = static_cast<std::size_t>(key - lines.begin()) + 1;
        if (valueIndex >= lines.size()) throw EListError("リストのインデックスが範囲を超えています (" + std::to_string(valueIndex) + ")");
        const auto value = TryStrToInt(lines[valueIndex]);
        if (!value) throw NotAnIntegerError(files::TextFromFile(lines[valueIndex]));
        options.*field.value = *value;
    }
    const SaverOptions defaults;
    for (const SettingField& field : SettingFields) {
        int& value = options.*field.value;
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
