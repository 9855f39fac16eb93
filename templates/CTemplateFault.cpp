#include "templates/CTemplateFault.h"

CTemplateFault::CTemplateFault(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + " of the template: " + message),
      m_line(line),
      m_message(message) {}
