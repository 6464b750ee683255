// Feeds arbitrary bytes from the radio to the clone driver: as the answer to
// a query (last complete frame, information check) or to a read (frame
// receiver, data block decoding, end of data, coverage), through an
// in-memory port in virtual time; and straight to the block decoder and the
// information check. Every exchange must end with one of the driver's codes,
// never touch memory outside its buffers, and a read that ends with 0 must
// have received exactly the requested addresses.
#include "base/TimeSource.h"
#include "clone/CloneFrames.h"
#include "clone/cmcCloneDrv.h"
#include "clone/cmcComm.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

namespace {

// Virtual time: each reading of the clock moves it on by 1 ms (so that the
// driver's short busy wait ends); timers fire when the fuzzer advances.
class FuzzClock : public TimeSource {
public:
    class FuzzTimer : public Timer {
    public:
        FuzzTimer(FuzzClock& clock, std::function<void()> onTick)
            : clock_(clock), onTick_(std::move(onTick)) {
            clock_.timers_.push_back(this);
        }
        ~FuzzTimer() override { std::erase(clock_.timers_, this); }
        void Start(int intervalMs) override {
            interval_ = std::max(intervalMs, 1);
            due_ = clock_.now_ + static_cast<std::uint64_t>(interval_);
            running_ = true;
        }
        void Stop() override { running_ = false; }
        bool IsRunning() const override { return running_; }

        FuzzClock& clock_;
        std::function<void()> onTick_;
        int interval_ = 1;
        std::uint64_t due_ = 0;
        bool running_ = false;
    };

    std::uint32_t NowMs() const override { return static_cast<std::uint32_t>(now_++); }
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) override {
        return std::make_unique<FuzzTimer>(*this, std::move(onTick));
    }

    void Advance(std::uint32_t ms) {
        const std::uint64_t target = now_ + ms;
        for (;;) {
            FuzzTimer* next = nullptr;
            for (FuzzTimer* timer : timers_)
                if (timer->running_ && timer->due_ <= target && (!next || timer->due_ < next->due_))
                    next = timer;
            if (!next)
                break;
            now_ = std::max(now_, next->due_);
            next->due_ = now_ + static_cast<std::uint64_t>(next->interval_);
            const std::function<void()> onTick = next->onTick_;
            onTick();
        }
        now_ = std::max(now_, target);
    }

private:
    mutable std::uint64_t now_ = 0;
    std::vector<FuzzTimer*> timers_;
};

// A port whose radio answers the first request with the fuzzer's bytes.
class ScriptedPort : public SerialDevice {
public:
    ScriptedPort(const std::uint8_t* answer, std::size_t size, bool echo)
        : answer_(answer, answer + size), echo_(echo) {}

    SerialOpenResult Open(const std::string&, const LineSettings&) override {
        open_ = true;
        input_.clear();
        return {SerialOpenStatus::kOpened, 0};
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    int Read(std::uint8_t* buffer, int max) override {
        const int n = std::min(max, static_cast<int>(input_.size()));
        std::copy_n(input_.begin(), n, buffer);
        input_.erase(input_.begin(), input_.begin() + n);
        return n;
    }
    int Write(const std::uint8_t* bytes, int count) override {
        if (echo_)
            input_.insert(input_.end(), bytes, bytes + count);
        // The request ends with FD after its command; answer it once.
        if (!answered_ && count > 0 && bytes[count - 1] == CloneFrame::kEnd) {
            input_.insert(input_.end(), answer_.begin(), answer_.end());
            answered_ = true;
        }
        return count;
    }
    unsigned InQueue() override { return static_cast<unsigned>(input_.size()); }
    unsigned OutQueue() override { return 0; }

private:
    std::vector<std::uint8_t> answer_;
    bool echo_;
    bool open_ = false;
    bool answered_ = false;
    std::deque<std::uint8_t> input_;
};

constexpr int kImageSize = 0x100;

void RunExchange(FuzzClock& clock, const std::uint8_t* data, std::size_t size, std::uint8_t mode) {
    const bool query = (mode & 1) != 0;
    const bool echo = (mode & 2) != 0;
    auto comm = std::make_unique<cmcComm>(std::make_unique<ScriptedPort>(data, size, echo),
                                          [](int) { return std::string("fuzz"); });
    cmcCloneDrv driver(std::move(comm), {[] { return 3; }, [](int) {}});
    driver.SetImageSize(kImageSize);
    driver.SetPort(1, "9600,N,8,1");
    driver.SetEcho(echo);
    driver.SetCountFrames((mode & 4) != 0);

    const AddressRangeList ranges = {{0x10, 0x8F}, {0xA0, 0xA0}};
    int calls = 0;
    int code = -1;
    bool covered = true;
    const auto done = [&](dst_CDrv_Result& result) {
        ++calls;
        code = result.code;
        if (!query && code == 0) {
            for (int k = 0; k < kImageSize; ++k) {
                const bool expected = (k >= 0x10 && k <= 0x8F) || k == 0xA0;
                const bool got = (result.receivedMap.At(k >> 3) >> (k & 7)) & 1;
                covered = covered && expected == got;
            }
        }
    };
    const bool started = query ? driver.StartQuery(done) : driver.StartRead(ranges, done);
    if (!started)
        std::abort();
    for (int i = 0; i < 20000 && driver.Busy(); ++i)
        clock.Advance(10);
    if (driver.Busy() || calls != 1 || !covered)
        std::abort();
    const bool known = code == 0 || code == 4 || code == 5 || code == 6 ||
                       (!query && (code == 7 || code == 8 || code == 9));
    if (!known)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzClock clock;
    static const bool installed = (SetTimeSource(&clock), true);
    (void)installed;
    if (size == 0)
        return 0;

    RunExchange(clock, data + 1, size - 1, data[0]);

    // The decoder and the information check on the raw bytes.
    dst_CDrv_Result result;
    result.image.Resize(kImageSize);
    int dataCount = 0;
    const int code =
        AcceptCloneDataBlock(data, static_cast<int>(size), kImageSize, result, dataCount);
    if (code != 0 && code != 6 && code != 9)
        std::abort();
    cmcBuff frame;
    frame.Assign(data, static_cast<int>(std::min<std::size_t>(size, 600)));
    const int info = CheckCloneInfoAnswer(frame, (data[0] & 1) != 0, result);
    if (info != 0 && info != 5 && info != 6)
        std::abort();
    return 0;
}
