#pragma once
// A fuzz input read as fields separated by NUL bytes, so that the seeds stay
// plain texts joined by "\0" and the fuzzer can grow or cut any one of them.
// Fields past the end of the input are empty.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CFuzzInput {
public:
    CFuzzInput(const std::uint8_t* data, std::size_t size);

    const std::string& Field(std::size_t index) const;
    std::size_t FieldCount() const { return m_fields.size(); }
    const std::vector<std::string>& Fields() const { return m_fields; }

private:
    std::vector<std::string> m_fields;
};
