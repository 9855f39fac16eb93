/*
 * Builds the exception: std::runtime_error keeps the message, m_code the exit status.
 */
#include "cli/CCliError.h"

CCliError::CCliError(Code code, const std::string& message) : std::runtime_error(message), m_code(code) {}
