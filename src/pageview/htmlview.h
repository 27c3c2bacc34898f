#pragma once

#include "files.h"

#include <QString>
#include <QStringList>
#include <QTextBrowser>

#include <cstddef>
#include <optional>
#include <string_view>

namespace parvix {

// The HTML view: shows the lessons, local pages in their charset, with their pictures, and
// follows links between them. Every file it reads goes through the guarded reader within a
// limit of its kind, only files inside the lesson folders are read, and a page is checked
// for its shape before it is parsed. Whatever it refuses it explains in the view; a refused
// picture shows the broken mark. A link to anything that is not a local file opens nothing.
class HtmlView : public QTextBrowser {
    Q_OBJECT
public:
    // A page or a style sheet: 80 times our largest lesson, and laid out in well under a second.
    static constexpr std::size_t kPageLimit = std::size_t(1) << 20;
    static constexpr std::size_t kStyleSheetLimit = std::size_t(1) << 20;
    static constexpr std::size_t kPictureLimit = std::size_t(32) << 20;
    // What the pictures of one page may take, read and decoded: many pictures, or one small
    // file that stands for a huge picture, named again and again, would otherwise fill
    // memory. Our lessons' pictures take some hundred KB.
    static constexpr std::size_t kPagePictureBudget = std::size_t(64) << 20;

    explicit HtmlView(QWidget *parent = nullptr);

    // The folders whose files are lessons. A file counts as inside when its real path (links
    // and ".." resolved) lies in one of them; until they are set, no file is.
    void setLessonFolders(const QStringList &nativeFolders);

    // Shows the local HTML file at a system path. A page that cannot be shown shows, in the
    // view, a short page that names the file and says why.
    void navigateTo(std::string_view systemPath);

    // The native path of the page asked for last; empty before the first.
    QString requestedFile() const { return m_requestedFile; }

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    // The real path of a file inside the lesson folders; nothing for one outside.
    std::optional<QString> lessonPath(const QString &nativePath) const;
    std::optional<QByteArray> lessonBytes(const QString &nativePath, std::size_t limit) const;
    QString lessonPage(const QString &nativePath);
    QString pageOfText(const QString &text) const;
    QImage lessonPicture(const QUrl &url);

    void showFile(const QString &nativePath, const QString &fragment = {});
    void followLink(const QUrl &link);

    QString m_requestedFile;
    QStringList m_lessonFolders;
    QString m_pageStyle;   // the style of the page shown last, for the sources it links to
    std::size_t m_pictureBudget = kPagePictureBudget;   // what is left of it for this page
};

} // namespace parvix
