// What an SVG skin may hold before Qt's SVG reader sees it: the drawing's
// text out of a gzip-compressed file, and the search for anything it
// refers to outside its own bytes. Not installed.
//
// Qt's reader loads what a drawing names while it parses (an <image>'s
// file, an <?xml-stylesheet?>'s file, an image embedded as a data: URL
// decoded by every image plugin, SVG's included), so a skin is searched
// first and refused when it names anything; it then reads exactly the text
// that was searched.
#pragma once

#include <QByteArray>
#include <QString>

namespace rotaview {

// The drawing's XML: ABytes themselves, or inflated when they start with
// gzip's magic (every member, as Qt's reader inflates them). Sets AReason
// and gives nothing when they cannot be inflated or inflate too large.
QByteArray SvgText(const QByteArray& ABytes, QString& AReason);

// Why the drawing AText cannot be used as it is: the first thing it refers
// to outside its own bytes, or the XML's error; empty when there is none.
// Its own parts (#id) and pictures embedded as data: URLs are allowed; an
// embedded picture that is itself a drawing is searched in turn.
QString SvgRefusal(const QByteArray& AText);

} // namespace rotaview
