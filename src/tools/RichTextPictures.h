#pragma once

#include <QString>

// Content-server texts are shown as rich text, whose pictures the text view fetches by itself:
// only pictures on the content server's own host stay, every other <img> is dropped.
namespace RichTextPictures {

// Each kept picture is written again as a plain <img> with its absolute address (and a numeric
// width and height when it had them); tags are found the way the rich-text parser finds them,
// and anything in doubt (an entity this reader does not know, two sources) is dropped.
QString keepFromHost(const QString &html, const QString &host);

} // namespace RichTextPictures
