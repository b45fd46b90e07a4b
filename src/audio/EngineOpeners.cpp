// Opening files away from the caller: a play answers at once, whatever the file's disk, size or
// length tag, and the refill thread never waits for a file either, since no lock is held while one
// is read. Opener threads touch a channel only under the engine's lock and only while it still waits
// for their file (same handle, same ticket, still opening); a channel stopped, freed or replaced
// meanwhile gets nothing, and the file is closed unheard.
#include "audio/EngineState.h"

#include <system_error>

namespace EngineState {

std::uint32_t TEngine::AddOpeningChannel(std::uint32_t ADevice, const QString& APath, bool APrescan)
{
    TOutputDevice* device = DeviceOf(ADevice);
    if (!device)
        return 0;
    // An opener must be there to take the request, or the channel would wait for ever.
    if (OpenQueue.size() >= IdleOpeners && Openers.size() < kMaxOpeners) {
        try {
            Openers.emplace_back([this] { RunOpener(); });
        } catch (const std::system_error&) {
            if (Openers.empty())
                return 0;
        }
    }
    const ALuint source = AcquireSourceOn(*device);
    if (source == 0)
        return 0;
    const std::uint64_t ticket = NextTicket++;
    auto channel = std::make_unique<TEngineChannel>(ADevice, APath, APrescan, ticket);
    channel->AttachSource(source);
    const std::uint32_t handle = NewHandle();
    Channels.emplace(handle, std::move(channel));
    OpenQueue.push_back(TOpenRequest{handle, ticket, APath, APrescan});
    OpenWake.notify_one();
    return handle;
}

void TEngine::RunOpener()
{
    std::unique_lock lock(Mutex);
    for (;;) {
        ++IdleOpeners;
        OpenWake.wait(lock, [this] { return OpenersStop || !OpenQueue.empty(); });
        --IdleOpeners;
        if (OpenersStop)
            return;
        const TOpenRequest request = std::move(OpenQueue.front());
        OpenQueue.pop_front();
        if (!StillWaiting(request)) {
            // Stopped or replaced before its turn, as when the user arrows through a list of sounds.
            NotifyIfQuiet();
            continue;
        }
        ++OpensUnderway;

        // The reader is copied, so that no one replaces it under a reading opener.
        const TFileReader reader = Reader;
        lock.unlock();
        TEngineChannel::TKind kind = TEngineChannel::TKind::ckStream;
        std::unique_ptr<TAudioDecoder> decoder = reader.Open(request.Path, request.Prescan, kind);
        lock.lock();
        const bool wantsLength = HandOver(request, kind, decoder);
        if (decoder) {
            // Closing can wait on the disk as opening can.
            lock.unlock();
            decoder.reset();
            lock.lock();
        }
        if (wantsLength) {
            lock.unlock();
            const std::int64_t frames = reader.ScanLength(request.Path);
            lock.lock();
            TEngineChannel* channel = ChannelOf(request.Handle);
            if (channel && channel->Ticket() == request.Ticket)
                channel->SetExactLength(frames);
        }

        --OpensUnderway;
        NotifyIfQuiet();
    }
}

void TEngine::NotifyIfQuiet()
{
    // Those who wait count what they let pass as still underway themselves (OpensQuietBut).
    if (OpenQueue.empty())
        OpensQuiet.notify_all();
}

bool TEngine::StillWaiting(const TOpenRequest& ARequest)
{
    const TEngineChannel* channel = ChannelOf(ARequest.Handle);
    return !OpenersStop && channel && channel->Ticket() == ARequest.Ticket && channel->IsOpening();
}

bool TEngine::HandOver(const TOpenRequest& ARequest, TEngineChannel::TKind AKind,
                       std::unique_ptr<TAudioDecoder>& ADecoder)
{
    if (!StillWaiting(ARequest))
        return false;
    TEngineChannel* channel = ChannelOf(ARequest.Handle);
    TOutputDevice* device = DeviceOf(channel->Device());
    // A device that went away has stopped its channels already; this one cannot be opening then.
    if (!device)
        return false;
    if (!ADecoder) {
        channel->OpenFailed(*device);
        return false;
    }
    const bool lengthFollows = ADecoder->LengthFollows();
    channel->Opened(AKind, std::move(ADecoder));
    if (channel->PlayWhenOpen() && channel->Start(*device) && channel->IsSounding())
        Sounding.insert(ARequest.Handle);
    return lengthFollows;
}

void TEngine::StopOpeners()
{
    std::vector<std::thread> openers;
    {
        std::lock_guard lock(Mutex);
        OpenersStop = true;
        OpenQueue.clear();
        openers = std::move(Openers);
        Openers.clear();
    }
    OpenWake.notify_all();
    // An opener in the middle of a file finishes it first: a bounded wait, at shutdown only.
    for (std::thread& opener : openers)
        opener.join();
    std::lock_guard lock(Mutex);
    OpenersStop = false;
    OpensQuiet.notify_all();
}

} // namespace EngineState
