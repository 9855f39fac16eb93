/*
 * Cuts the text into answers at each LF and hands them out by the number of labels recorded so
 * far.
 */
#include "fuzz/CFuzzPrompt.h"

CFuzzPrompt::CFuzzPrompt(const std::string& answerLines) {
    // Without this, an empty text would count as one empty answer.
    if (answerLines.empty()) return;
    std::size_t begin = 0;
    for (std::size_t lf = answerLines.find('\n'); lf != std::string::npos;
         lf = answerLines.find('\n', begin)) {
        m_answers.push_back(answerLines.substr(begin, lf - begin));
        begin = lf + 1;
    }
    m_answers.push_back(answerLines.substr(begin));
}

std::string CFuzzPrompt::AskUser(const std::string& label) {
    m_asked.push_back(label);
    const std::size_t index = m_asked.size() - 1;
    return index < m_answers.size() ? m_answers[index] : std::string();
}
