#pragma once
// A template that cannot be expanded as it is written: a settings line or a
// function macro it holds is malformed (CTemplateText.h). The expansion does
// not start; what() gives the template's line and what is wrong with it.
#include <stdexcept>
#include <string>

class CTemplateFault : public std::runtime_error {
public:
    CTemplateFault(int line, const std::string& message);

    int GetLine() const { return m_line; }  // of the template, from 1
    const std::string& GetMessage() const { return m_message; }

private:
    int m_line;
    std::string m_message;
};
