#pragma once

#include <QString>
#include <QTextBrowser>

#include <string_view>

namespace parvix {

// The HTML view: shows local pages, GBK ones by their charset, with their pictures, and
// follows links between local pages. A link to anything else opens nothing.
class HtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlView(QWidget *parent = nullptr);

    // Shows the local HTML file at a system path. A page that cannot be read shows, in the
    // view, a short page that names the file.
    void navigateTo(std::string_view systemPath);

    // The native path of the page asked for last; empty before the first.
    QString requestedFile() const { return m_requestedFile; }

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void showFile(const QString &nativePath, const QString &fragment = {});
    void followLink(const QUrl &link);

    QString m_requestedFile;
};

// A page's text, decoded by the charset its head names; GBK when it names none.
QString decodeHtmlPage(const QByteArray &bytes);

} // namespace parvix
