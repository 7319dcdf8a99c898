#pragma once

#include <string>

#include "util/folders/data_folders.h"

// The user folders as they were when this was made; Restore sets them back.
class SavedUserFolders {
public:
    SavedUserFolders() : user_(GetFolderName(kUserFolder)), documents_(GetFolderName(kDocumentsFolder)) {}

    void Restore() const { SetUserFolders(user_.c_str(), documents_.c_str()); }

private:
    std::string user_;
    std::string documents_;
};
