#include "vcl/qt/QtBackend.h"

#include "vcl/controls/Application.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>

#include <utility>

namespace {

// The system's file notifications through Qt. Qt watches single folders and files: a folder tells
// of names made, renamed and deleted in it, a file of being written. A tree is every folder and
// file in it, looked at again after each change so that new ones are watched too.
class TQtFolderWatch : public TFolderWatch {
public:
    TQtFolderWatch(QString folder, bool subtree, std::function<void()> changed)
        : FFolder(std::move(folder)), FSubtree(subtree), FChanged(std::move(changed)) {
        QObject::connect(&FWatcher, &QFileSystemWatcher::directoryChanged, [this] { Changed(); });
        QObject::connect(&FWatcher, &QFileSystemWatcher::fileChanged, [this] { Changed(); });
        Cover();
    }

    bool Watching() const { return !FWatcher.directories().isEmpty(); }

private:
    void Cover() {
        QStringList wanted{FFolder};
        if (FSubtree) {
            QDirIterator it(FFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                wanted << it.next();
        }
        const QStringList watched = FWatcher.directories() + FWatcher.files();
        const QSet<QString> have(watched.begin(), watched.end());
        QStringList added;
        for (const QString& path : wanted)
            if (!have.contains(path)) added << path;
        if (!added.isEmpty()) FWatcher.addPaths(added);
    }

    void Changed() {
        if (FSubtree) Cover();
        RunGuarded([this] { FChanged(); });
    }

    QString FFolder;
    bool FSubtree;
    std::function<void()> FChanged;
    QFileSystemWatcher FWatcher;
};

} // namespace

std::unique_ptr<TFolderWatch> TQtBackend::WatchFolder(const std::string& folder, bool subtree,
                                                      std::function<void()> changed) {
    const QString path = QDir::cleanPath(QString::fromStdString(folder));
    if (!QFileInfo(path).isDir()) return nullptr;
    auto watch = std::make_unique<TQtFolderWatch>(path, subtree, std::move(changed));
    if (!watch->Watching()) return nullptr;
    return watch;
}
