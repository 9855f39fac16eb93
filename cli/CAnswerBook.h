#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Answers to prompts given ahead of time, each written PROMPT=ANSWER.
//
// A prompt text may itself hold "=" (an argument prompt such as
// "bStrict = false_ARGUMENT"), so where an entry's prompt text ends depends on
// the prompts there are: an entry answers the longest prompt text that it
// begins with followed by "=". The texts that may hold prompts are given
// first (AddPromptsOf); the entries are then filed under their prompts in one
// pass, so that a lookup costs the same for ten answers as for a hundred
// thousand. A prompt that none of those texts held (one that an answer and the
// text beside it form) is looked up among the entries that no prompt took.
// When several entries answer the same prompt, the last one added wins.
class CAnswerBook {
public:
    struct Entry {
        std::string text;    // PROMPT=ANSWER
        std::string origin;  // where it was given, for messages: "--answer", "line 3 of ..."
        bool used = false;
    };

    // False when the entry holds no "=" at all.
    bool Add(const std::string& entry, const std::string& origin);

    // Adds every line of an answers file. Line ends (LF or CR LF) are not part
    // of the answers; empty lines and lines that begin with "#" are skipped.
    // Returns the number (from 1) of the first line without "=", or 0; a file
    // with such a line adds nothing. fileName names the lines in messages.
    int AddLines(const std::string& fileText, const std::string& fileName);

    // Every prompt text of the text may be asked: the entries are filed under
    // the longest of them that they begin with followed by "=". The answers
    // themselves are looked through too, since an answer can hold a prompt.
    void AddPromptsOf(const std::string& text);
    // A prompt text that may be asked though no text holds its token (the
    // prompt of an argument too long for its line, or one holding a "$").
    void AddPromptText(std::string_view prompt);

    // The answer to the prompt text; the entries that answer it count as used.
    bool Find(const std::string& prompt, std::string& answer);

    // The entries that answered no prompt looked up so far, in the order they were added.
    std::vector<Entry> GetUnused() const;
    bool IsEmpty() const { return m_entries.empty(); }
    // Every prompt text looked up so far, once each, in the order first asked
    // for: those of the texts given (AddPromptsOf), then any others.
    std::vector<std::string> GetLookedUp() const;

    // Whether every entry is valid UTF-8.
    bool IsAllUtf8() const;

private:
    // The known prompt texts are found by the hash of an entry's bytes before
    // each of its "=", so that filing an entry costs one walk along it and
    // each prompt text is kept once, however long.
    static std::uint64_t HashStep(std::uint64_t hash, unsigned char byte);
    std::uint64_t HashOf(std::string_view text) const;
    bool IsPrompt(std::string_view text, std::uint64_t hash) const {
        return PromptIndex(text, hash) != kNone;
    }
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t PromptIndex(std::string_view text, std::uint64_t hash) const;  // into m_prompts, or kNone
    // The length of the longest known prompt text that entry begins with
    // followed by "=", or -1.
    long long PromptLengthOf(const std::string& entry) const;
    void FileEntries();

    std::vector<Entry> m_entries;
    std::vector<std::string> m_prompts;
    std::unordered_multimap<std::uint64_t, std::size_t> m_promptsByHash;  // into m_prompts
    bool m_filed = false;
    // Filed entries: the indices of the ones for each prompt text, in order.
    std::unordered_map<std::string, std::vector<std::size_t>> m_byPrompt;
    // Entries that no known prompt text took, sorted by their text.
    std::vector<std::size_t> m_unfiled;
    // The prompt texts looked up: the known ones by their index, in order,
    // and the few others (formed by an answer and the text beside it) kept once.
    std::vector<bool> m_promptLookedUp;  // beside m_prompts
    std::vector<std::size_t> m_lookedUpOrder;
    std::unordered_set<std::string> m_otherLookedUp;
    std::vector<const std::string*> m_otherLookedUpOrder;  // into m_otherLookedUp's nodes
};
