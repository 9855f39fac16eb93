#pragma once
#include <string>
#include <vector>

// Permissions hold back ordinary users only, so some cases run the program as
// one: as root through setpriv or runuser, as user nobody (65534); otherwise
// as the user the tests run as.
class COrdinaryUser {
public:
    static const unsigned kId = 65534;

    // The command that runs a program as nobody (the program and its
    // arguments follow it); empty when the tests do not run as root or root
    // has no tool for it.
    static std::vector<std::string> Prefix();
    static bool Available();  // running as root with a way to become nobody

    // prefix + program + args, as the program and arguments to start.
    static std::vector<std::string> Command(const std::string& program, const std::vector<std::string>& args);
};
