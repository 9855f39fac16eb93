#pragma once
// A template as the engine, the recogniser and the update take it: its
// settings lines read and taken out.
//
// A settings line holds nothing but "$SETTINGS NAME=VALUE ...$" (and blanks):
// it is no line of the comment, and goes with its line end. A line that
// begins with "$SETTINGS" is one (and a fault where it is malformed); the
// text elsewhere in a line is the comment's, as it always was. A value with
// blanks is written in double quotes. The settings (TemplateSettings):
//   date=FORMAT (CDateFormat.h), ends=as-is|padded (TemplateSettings).
// A template without settings lines means what it always meant.
#include <string>
#include <vector>

#include "settings/Settings.h"

class CTemplateText {
public:
    // The body must outlive this: a body without settings lines is not copied.
    explicit CTemplateText(const std::string& body);
    CTemplateText(std::string&&) = delete;
    CTemplateText(const CTemplateText&) = delete;
    CTemplateText& operator=(const CTemplateText&) = delete;

    // Whether the text holds a settings line, or what looks like one, to be read.
    static bool HasSettings(const std::string& text);

    // The template without its settings lines.
    const std::string& Text() const { return *m_kept; }
    const TemplateSettings& Settings() const { return m_settings; }

    // What is wrong with the template, in the order of its lines; empty where
    // nothing is. A template with faults is not to be expanded.
    struct Fault {
        int line;  // of the template as given, from 1
        std::string message;
    };
    const std::vector<Fault>& Faults() const { return m_faults; }

private:
    void ReadSettingsLine(const std::string& content, int line);
    bool ReadSetting(const std::string& name, const std::string& value, int line);
    void AddFault(int line, std::string message);

    const std::string* m_kept;
    std::string m_text;  // where settings lines were taken out
    TemplateSettings m_settings;
    std::vector<std::string> m_settingNames;  // those given, to tell one given twice
    std::vector<Fault> m_faults;
};
