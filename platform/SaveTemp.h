#pragma once
// The temporary files of a save, all relative to the descriptor of the target's folder
// (so a path near PATH_MAX still saves). A temporary that replaces a target is named
// ".celvora-save-TOKEN-CHECK": TOKEN is random, CHECK is made from TOKEN and the file's
// inode. A later save removes such a file only when the check holds for the file that
// bears the name and no live save holds its lock, so a save that died is cleaned up after
// while a user's own file is never touched, whatever it is called.
#include <sys/types.h>

#include <string>

namespace platform::savetemp {

// The name a temporary with this token and inode bears.
std::string NameFor(const std::string& token, ino_t inode);
// A fresh random token (letters and digits).
std::string NewToken();

// Removes the temporaries in the folder that dead saves left (see above).
void RemoveAbandoned(int folder);

// A new file in the folder that has no name until it is whole (O_TMPFILE where the file
// system allows, else a name of the form above from the start), locked for as long as it
// is open.
class TempFile {
public:
    explicit TempFile(int folder) : folder_(folder) {}
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    bool open();  // false with errno set
    // Puts the file, already synced, in place of name in the folder; false with errno
    // set. The lock is held until the rename is done.
    bool replace(const std::string& name);

private:
    bool giveName();

    int folder_;
    std::string name_;  // empty while the file has no name
    int fd_ = -1;
};

}  // namespace platform::savetemp
