#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <vector>

namespace net { class HttpSession; }

namespace ui {

// Loads images from http and https addresses, keeping them in memory and on disk (under the
// cache folder, "images"). Other schemes are refused: the completion gets a null image.
class ImageDownloader {
public:
    using Completion = std::function<void(const QImage& image)>;

    static ImageDownloader& shared();
    ImageDownloader();
    ~ImageDownloader();

    // The completion runs later on the main thread, once, with a null image on failure. With a
    // context, it is dropped when the context is destroyed first.
    void load(const QUrl& url, Completion done, QObject* context = nullptr);
    // The image already in the memory or disk cache, if any.
    QImage cachedImage(const QUrl& url);

    // Empties both caches; the disk files are deleted off the main thread.
    void reset();

    static bool isAllowed(const QUrl& url);
    QString diskFolder() const;
    void setSession(net::HttpSession* session);  // tests; default: one of its own, 60 s time-out

    static constexpr double timeoutSeconds = 60;

private:
    struct Waiter {
        Completion done;
        bool hasContext = false;
        QPointer<QObject> context;
    };
    QString diskPath(const QUrl& url) const;
    void finish(const QString& key, const QImage& image);
    net::HttpSession& session();

    QCache<QString, QImage> m_memory;
    std::map<QString, std::vector<Waiter>> m_waiting;
    // The context of its replies and decodes: what they bring back once the downloader is gone
    // is dropped.
    QObject m_lifetime;
    net::HttpSession* m_session = nullptr;
    bool m_ownsSession = false;
    int m_generation = 0;                    // bumped by reset(), so late replies cache nothing
};

} // namespace ui
