/*
 * Each conversion calls the Win32 function twice, first without a buffer to learn the size and
 * then to fill a buffer of that size. A failed first call reports 0, which ends in the empty text.
 */
#include "win/AnsiText.h"

namespace win {

std::string ToAnsi(const wchar_t* text, int length) {
    if (!text || length == 0) return std::string();
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    // With length -1 the count includes the terminating zero.
    const int kept = length < 0 ? bytes - 1 : bytes;
    if (kept <= 0) return std::string();
    // The buffer needs room for the terminating zero as well: for L"ab" with length -1, bytes is 3
    // and kept is 2, and the resize below drops the zero.
    std::string out(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, length, &out[0], bytes, nullptr, nullptr);
    out.resize(static_cast<size_t>(kept));
    return out;
}

std::string BstrToAnsi(BSTR text) {
    if (!text) return std::string();
    return ToAnsi(text, static_cast<int>(::SysStringLen(text)));
}

std::wstring ToWide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int bytes = static_cast<int>(text.size());
    const int chars = ::MultiByteToWideChar(CP_ACP, 0, text.data(), bytes, nullptr, 0);
    if (chars <= 0) return std::wstring();
    std::wstring out(static_cast<size_t>(chars), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), bytes, &out[0], chars);
    return out;
}

UniqueBstr ToBstr(const std::string& text) {
    const int bytes = static_cast<int>(text.size());
    // MultiByteToWideChar fails on a length of 0, so empty text skips the call.
    int chars = bytes == 0 ? 0 : ::MultiByteToWideChar(CP_ACP, 0, text.data(), bytes, nullptr, 0);
    if (chars < 0) chars = 0;
    UniqueBstr out(::SysAllocStringLen(nullptr, static_cast<UINT>(chars)));
    if (out && chars > 0) ::MultiByteToWideChar(CP_ACP, 0, text.data(), bytes, out.get(), chars);
    return out;
}

}  // namespace win
