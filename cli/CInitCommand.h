#pragma once

// `tavelin init`: puts the default CommTemp.txt and Macro.txt into the folder
// that the program reads them from (TAVELIN_DIR, else the user's
// configuration folder), making the folder when it is missing. A file that
// is there already is kept as it is; each file is written whole or not at
// all. Says on standard output what it wrote or kept, and where.
class CInitCommand {
public:
    static void Run();  // throws CCliError
};
