/*
 * Holds the application's parsed resource set, loaded from the built-in ":/parcelio/" folder on
 * first use unless one was set before, together with caches of the icons and bitmaps decoded so
 * far. Loose files are read from the current module's folder before the built-in one. A missing or
 * unparsable "resources.rc" is reported on stderr and gives an empty set.
 */
#include "platform/mfc/resources.h"

#include "platform/mfc/extension_module.h"

#include <QFile>

#include <cstdio>
#include <map>

namespace mfc {
namespace {

struct Store {
    std::optional<ResourceSet> set;
    std::map<int, QImage> icons, bitmaps;   // pictures loaded so far
};

Store& TheStore()
{
    static Store store;
    return store;
}

const QImage* LoadPicture(const std::map<int, std::string>& files, std::map<int, QImage>& cache, int id)
{
    // Only successful loads are cached, so an id whose file is missing or unreadable is tried
    // again on every call.
    if (auto cached = cache.find(id); cached != cache.end())
        return &cached->second;
    auto file = files.find(id);
    if (file == files.end())
        return nullptr;
    QImage image(QString::fromStdString(":/parcelio/" + file->second));
    if (image.isNull())
        return nullptr;
    // std::map keeps its elements in place, so the returned pointer stays put as other ids are
    // added. SetAppResources empties the cache it points into.
    return &cache.emplace(id, std::move(image)).first->second;
}

}  // namespace

const ResourceSet& AppResources()
{
    Store& store = TheStore();
    // Once set, even to an empty set after a failed load, the resources are not loaded again.
    if (!store.set)
        store.set = LoadResourceSet(":/parcelio/");
    return *store.set;
}

void SetAppResources(ResourceSet set)
{
    // The cached pictures are dropped too, so they come from the new set.
    TheStore() = Store{std::move(set), {}, {}};
}

ResourceSet LoadResourceSet(const std::string& folder)
{
    // The folder must end with its separator, since the file name is simply appended.
    QFile file(QString::fromStdString(folder + "resources.rc"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "parcelio: the resources in %s are missing\n", folder.c_str());
        return {};
    }
    std::string error;
    std::optional<ResourceSet> set = ParseResources(file.readAll().toStdString(), error);
    if (!set) {
        std::fprintf(stderr, "parcelio: %sresources.rc %s\n", folder.c_str(), error.c_str());
        return {};
    }
    return std::move(*set);
}

std::optional<std::string> ReadResourceFile(std::string_view name)
{
    // A module's dialog is made with the module's resources current.
    HINSTANCE current = AfxGetResourceHandle();
    // With no current module the first folder is empty and is skipped, leaving only the built-in
    // folder.
    for (const std::string& folder : {current ? current->Folder() : std::string(), std::string(":/parcelio/")}) {
        QFile file(QString::fromStdString(folder + std::string(name)));
        if (!folder.empty() && file.open(QIODevice::ReadOnly))
            return file.readAll().toStdString();
    }
    return std::nullopt;
}

HICON LoadIconResource(int id)
{
    // Icons and bitmaps have separate caches, so the same id may name a different picture in each.
    return LoadPicture(AppResources().icons, TheStore().icons, id);
}

const QImage* LoadBitmapResource(int id)
{
    return LoadPicture(AppResources().bitmaps, TheStore().bitmaps, id);
}

}  // namespace mfc
