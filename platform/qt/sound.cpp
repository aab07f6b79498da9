#include "platform/qt/sound.h"

#include "platform/core/clock.h"
#include "platform/qt/wave_file.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// Effects kept loaded for replaying; the game has a few dozen sounds.
constexpr std::size_t kCachedEffects = 24;
// How much longer than its length a heard synchronous sound may take to load, start and drain
// the device's buffer.
constexpr auto kStartAllowance = std::chrono::milliseconds(400);

// How long the end of the player waits for samples still loading.
constexpr int kLoadWaitOnEnd = 1000;

bool HaveAudioOutput() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

QString LocalPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The effects; lives on the sound thread, where every call to it runs.
class SoundWorker : public QObject {
public:
    using EndedFn = std::function<void(std::uint64_t ticket)>;
    explicit SoundWorker(EndedFn ended) : m_ended(std::move(ended)) {}

    void play(const QString& path, std::uint64_t ticket) {
        stop();
        QSoundEffect* effect = effectFor(path);
        m_current = effect;
        m_ticket = ticket;
        effect->play();
    }

    void stop() {
        QSoundEffect* effect = m_current;
        m_current = nullptr;
        if (effect != nullptr) {
            effect->stop();
        }
    }

    void startMusic(const QString& path) {
        m_music = std::make_unique<QSoundEffect>();
        m_music->setLoopCount(QSoundEffect::Infinite);
        m_music->setSource(QUrl::fromLocalFile(path));
        m_music->play();
    }

    void stopMusic() { m_music.reset(); }

    // Lets loading samples finish first: Qt leaks a sample whose effect goes while it loads.
    void clear() {
        QDeadlineTimer deadline(kLoadWaitOnEnd);
        while (loading() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        m_current = nullptr;
        m_effects.clear();
        m_music.reset();
    }

private:
    bool loading() const {
        auto isLoading = [](const QSoundEffect* e) {
            return e != nullptr && e->status() == QSoundEffect::Loading;
        };
        for (const auto& entry : m_effects) {
            if (isLoading(entry.second.get())) {
                return true;
            }
        }
        return isLoading(m_music.get());
    }

    QSoundEffect* effectFor(const QString& path) {
        auto found = m_effects.find(path);
        if (found != m_effects.end()) {
            return found->second.get();
        }
        if (m_effects.size() >= kCachedEffects) {
            m_effects.erase(m_effects.begin());
        }
        auto effect = std::make_unique<QSoundEffect>();
        QSoundEffect* raw = effect.get();
        auto reportEnd = [this, raw] {
            if (raw == m_current && (!raw->isPlaying() || raw->status() == QSoundEffect::Error)) {
                m_current = nullptr;
                m_ended(m_ticket);
            }
        };
        connect(raw, &QSoundEffect::playingChanged, this, reportEnd);
        connect(raw, &QSoundEffect::statusChanged, this, reportEnd);
        raw->setSource(QUrl::fromLocalFile(path));
        m_effects.emplace(path, std::move(effect));
        return raw;
    }

    EndedFn m_ended;
    std::map<QString, std::unique_ptr<QSoundEffect>> m_effects;
    QSoundEffect* m_current = nullptr;
    std::uint64_t m_ticket = 0;
    std::unique_ptr<QSoundEffect> m_music;
};

// The process's wave player: keeps the time the current sound occupies the player, and hands
// the heard sounds to the sound thread so that a synchronous sound can block the main thread.
class SoundService {
public:
    SoundService()
        : m_worker(std::make_unique<SoundWorker>([this](std::uint64_t ticket) { ended(ticket); })) {
        m_worker->moveToThread(&m_thread);
        m_thread.start();
    }

    ~SoundService() {
        onWorker([](SoundWorker& w) { w.clear(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    bool play(const std::string& path, int mode, int durationMs) {
        const long long now = SteadyNowMs();
        if (mode == kSoundAsyncNoStop && now < m_busyUntil) {
            return false;
        }
        const bool heard = HaveAudioOutput();
        const std::uint64_t ticket = ++m_lastTicket;
        if (heard) {
            const QString file = LocalPath(path);
            onWorker([file, ticket](SoundWorker& w) { w.play(file, ticket); });
        } else {
            onWorker([](SoundWorker& w) { w.stop(); });
        }
        if (mode != kSoundSync) {
            m_busyUntil = now + durationMs;
            return true;
        }
        if (heard) {
            // The device plays in real time, whatever the program's clock says.
            std::unique_lock lock(m_mutex);
            m_endedCv.wait_for(lock, std::chrono::milliseconds(durationMs) + kStartAllowance,
                               [&] { return m_endedTicket >= ticket; });
        }
        // The effect ends when the device has taken all of it, which can be before it is heard.
        SleepUntilMs(now + durationMs);
        m_busyUntil = SteadyNowMs();
        return true;
    }

    void stop() {
        m_busyUntil = SteadyNowMs();
        onWorker([](SoundWorker& w) { w.stop(); });
    }

    bool playing() const { return SteadyNowMs() < m_busyUntil; }

    bool startMusic(const std::string& path) {
        if (m_musicPlaying) {
            return true;
        }
        if (!WaveDurationMs(path)) {
            return false;
        }
        if (HaveAudioOutput()) {
            const QString file = LocalPath(path);
            onWorker([file](SoundWorker& w) { w.startMusic(file); });
        }
        m_musicPlaying = true;
        return true;
    }

    void stopMusic() {
        m_musicPlaying = false;
        onWorker([](SoundWorker& w) { w.stopMusic(); });
    }

    bool musicPlaying() const { return m_musicPlaying; }

private:
    template <typename Fn>
    void onWorker(Fn fn, Qt::ConnectionType type = Qt::QueuedConnection) {
        SoundWorker* worker = m_worker.get();
        QMetaObject::invokeMethod(
            worker, [worker, fn] { fn(*worker); }, type);
    }

    void ended(std::uint64_t ticket) {
        {
            std::lock_guard lock(m_mutex);
            m_endedTicket = std::max(m_endedTicket, ticket);
        }
        m_endedCv.notify_all();
    }

    QThread m_thread;
    std::unique_ptr<SoundWorker> m_worker;
    long long m_busyUntil = 0;  // on the program's clock
    std::uint64_t m_lastTicket = 0;
    bool m_musicPlaying = false;
    std::mutex m_mutex;
    std::condition_variable m_endedCv;
    std::uint64_t m_endedTicket = 0;
};

std::unique_ptr<SoundService>& ServiceSlot() {
    static std::unique_ptr<SoundService> service;
    return service;
}

// The player, made on first use on the main thread and ended with the application object.
SoundService* Service() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread()) {
        return nullptr;
    }
    std::unique_ptr<SoundService>& slot = ServiceSlot();
    if (!slot) {
        slot = std::make_unique<SoundService>();
        qAddPostRoutine([] { ServiceSlot().reset(); });
    }
    return slot.get();
}

}  // namespace

bool PlayWave(const std::string& path, int mode) {
    if (mode != kSoundAsync && mode != kSoundSync && mode != kSoundAsyncNoStop) {
        return false;
    }
    const std::optional<int> durationMs = WaveDurationMs(path);
    if (!durationMs) {
        return false;
    }
    SoundService* service = Service();
    return service != nullptr && service->play(path, mode, *durationMs);
}

void StopWave() {
    if (SoundService* service = Service()) {
        service->stop();
    }
}

bool WaveIsPlaying() {
    SoundService* service = Service();
    return service != nullptr && service->playing();
}

bool StartMusicLoop(const std::string& path) {
    SoundService* service = Service();
    return service != nullptr && service->startMusic(path);
}

void StopMusicLoop() {
    if (SoundService* service = Service()) {
        service->stopMusic();
    }
}

bool MusicLoopIsPlaying() {
    SoundService* service = Service();
    return service != nullptr && service->musicPlaying();
}

}  // namespace platform
