/*
 * Builds the command line that runs a program as nobody when the tests run as root; with an empty
 * prefix, Command yields just the program and its arguments.
 */
#include "COrdinaryUser.h"

#include <unistd.h>

std::vector<std::string> COrdinaryUser::Prefix() {
    if (::geteuid() != 0) return {};
    for (const char* path : {"/usr/bin/setpriv", "/bin/setpriv"}) {
        // The ids are numeric, so unlike runuser this needs no user named nobody.
        if (::access(path, X_OK) == 0) return {path, "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    for (const char* path : {"/usr/sbin/runuser", "/sbin/runuser"}) {
        if (::access(path, X_OK) == 0) return {path, "-u", "nobody", "--"};
    }
    return {};
}

bool COrdinaryUser::Available() { return !Prefix().empty(); }

std::vector<std::string> COrdinaryUser::Command(const std::string& program,
                                                const std::vector<std::string>& args) {
    std::vector<std::string> command = Prefix();
    command.push_back(program);
    command.insert(command.end(), args.begin(), args.end());
    return command;
}
