#pragma once
// Paces the renderer's repaints: asks for one every 40 ms until stopped.

#include <QThread>

#include <condition_variable>
#include <mutex>

class CRenderScene;

class CDrawThread : public QThread {
    Q_OBJECT

public:
    static constexpr int kFramesPerSecond = 25;

    explicit CDrawThread(CRenderScene* scene, QObject* parent = nullptr);
    ~CDrawThread() override;

    // Ends the ticking and joins the thread.
    void stop();

signals:
    void signalUpdate();

protected:
    void run() override;

private:
    CRenderScene* m_scene;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};
