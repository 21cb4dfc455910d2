#pragma once

#include <QString>
#include <vector>

// The four file types the application registers, in their order.
struct FileType {
    QString name;
    QString creator;
    QString type;
    QString extension;
};

namespace FileTypes {

const std::vector<FileType>& all();

} // namespace FileTypes
