#pragma once

#include <QString>
#include <QUrl>

// Content-server texts are shown as rich or styled text, whose pictures the text view fetches by
// itself: only pictures on the content server (its scheme, host and port) stay.
namespace RichTextPictures {

// Each kept <img> is written again with its absolute address (and a numeric width and height
// when it had them); any other tag with a picture attribute (src, background), a style or a
// '<' inside is written again with every attribute escaped, leaving out references to
// elsewhere; <link> and comments go, a <style> block stays only when all it refers to is on the
// server. Tags are read once each, the way the rich-text parser reads them, and anything in
// doubt is dropped. What comes out passes through again unchanged.
QString keepFromServer(const QString &html, const QUrl &server);

} // namespace RichTextPictures
