#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class QImage;
class QTextDocument;
class QUrl;

// The pictures of styled text and their embedded form, a data: PNG. Each picture is a resource
// of its document under a name given once in the process; its embedded form, as read from a
// file or last written, is kept by that name (see StyledHtml::kEmbeddedPictureLimit).
namespace EmbeddedPictures {

// Adds picture to target as a new resource and returns its name.
QString add(QTextDocument& target, const QImage& picture);

// Returns whether name is one that add gave.
bool isNamed(const QUrl& name);

// Returns html, as document writes it, with every picture it names replaced by its embedded
// form; a picture that document does not hold gets an empty address.
QString withPicturesEmbedded(const QString& html, const QTextDocument& document);

// Returns html with each <img> that embeds a picture naming a new resource of target instead,
// whose names are added to added; any other <img> is taken out. Nothing outside the HTML text is
// read.
QString withPicturesAdded(const QString& html, QTextDocument& target, QSet<QString>& added);

// Lets go of what is kept for names, whose pictures are gone.
void forget(const QStringList& names);

// Sets how many bytes of embedded pictures are kept, letting go of the oldest above it.
void setLimit(qint64 bytes);

// Returns how many bytes of embedded pictures are kept now.
qint64 bytes();

} // namespace EmbeddedPictures
