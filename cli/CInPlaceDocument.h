#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What --in-place may change about a document besides its text.
struct InPlacePolicy {
    // The new file may belong to this user (and group) when the old one's
    // owner or group cannot be kept.
    bool allowNewOwner = false;
    // A document with other hard links is replaced all the same; the other
    // names keep the old text.
    bool breakHardLinks = false;
};

// One document edited in place. It is opened, checked and read whole at the
// start; the new text goes into an unnamed temporary file beside it, which
// takes the old file's owner, group, extended attributes (so its ACL) and
// mode. The commit is a compare-and-swap where the system has one: the new
// file and the document are exchanged in one step, and unless what was set
// aside is the file that was read, they are exchanged back. Every step throws
// CCliError and leaves the document as it was; a temporary file never
// outlives the object, nor a signal but SIGKILL.
//
// Durability comes in steps, so that a batch of documents shares the
// waiting: Flush() or FlushAll() puts the finished text on the disk, and
// after Commit() FlushFolder() puts the rename there too.
class CInPlaceDocument {
public:
    // The files that a document holds open from its start to its end.
    static const std::size_t kFilesHeld;

    CInPlaceDocument(const std::string& path, const InPlacePolicy& policy);
    ~CInPlaceDocument();
    CInPlaceDocument(const CInPlaceDocument&) = delete;
    CInPlaceDocument& operator=(const CInPlaceDocument&) = delete;

    const std::string& GetPath() const { return m_path; }
    // The bytes read at the start; the caller takes them.
    std::string TakeText();

    // The checks of the start again: the file is the same, with the same size,
    // times and permissions, and this user may still replace it.
    void CheckUnchanged() const;

    // Appends to the new text.
    void Write(const char* bytes, std::size_t size);
    void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
    // The new text is whole: the temporary file gets the old file's owner,
    // attributes and mode.
    void Finish();
    // Waits until the new text is on the disk.
    void Flush();
    // Flush() for a batch, sharing the waits. Returns, for each document in
    // turn, the message of its failure, or nothing.
    static std::vector<std::string> FlushAll(const std::vector<CInPlaceDocument*>& documents);
    // The last check, then the new file takes the document's place; throws,
    // leaving the document as another program saved it, when that program
    // saved it meanwhile.
    void Commit();

    // The folder that holds the file (of a symbolic link: the file it names).
    const std::string& GetFolder() const;
    // Removes what killed runs of tavelin left in that folder, then waits
    // until the renames in it are on the disk: once a folder, after the
    // commits of the documents in it.
    void FlushFolder();

private:
    // Flush() for each in turn, with FlushAll's result.
    static std::vector<std::string> FlushEach(const std::vector<CInPlaceDocument*>& documents);

    struct State;
    std::string m_path;
    std::unique_ptr<State> m_state;
};
