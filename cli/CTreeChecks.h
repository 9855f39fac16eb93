#pragma once
// The checks of check and update --all: one a worker (each has its
// recogniser and engine) and a language (each its templates and reading of
// declarations), made when first wanted.
#include <map>
#include <memory>
#include <string>
#include <vector>

class CCommentCheck;
class CTreeInputs;

class CTreeChecks {
public:
    // The inputs must outlive this.
    CTreeChecks(const CTreeInputs& inputs, unsigned workers);
    ~CTreeChecks();
    CTreeChecks(const CTreeChecks&) = delete;
    CTreeChecks& operator=(const CTreeChecks&) = delete;

    // The check of the worker for the file at path.
    CCommentCheck& For(unsigned worker, const std::string& path);

private:
    const CTreeInputs& m_inputs;
    std::vector<std::map<std::string, std::unique_ptr<CCommentCheck>>> m_checks;  // by worker, by language
};
