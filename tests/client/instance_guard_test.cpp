/*
 * Checks the locks that limit how many clients run at once and which realms they may join. Locks
 * held by one process say little about others, so GuardProcesses forks children that each take a
 * guard and hold it until Finish. Start returns only after the child has tried its guard, which
 * makes the order of attempts fixed, and results travel back as exit statuses. The fixture points
 * the lock folder at a temporary one. A last test checks how lock names become file names.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "client/guard/instance_guard.h"
#include "platform/process/named_lock.h"
#include "tests/client/child_process.h"

namespace {

// Child processes that take a guard, report the result through their exit
// status once released, and keep what they took until the parent lets them
// go, so that they all hold at the same time.
class GuardProcesses {
public:
    GuardProcesses() {
        // Children report on ready_ and wait on release_; the parent holds the opposite ends.
        if (pipe(ready_) != 0 || pipe(release_) != 0) std::abort();
    }
    ~GuardProcesses() {
        close(ready_[0]);
        close(release_[1]);
    }
    // Starts a child that runs take() and waits; its exit status is take()'s result.
    void Start(const std::function<int()>& take) {
        pid_t child = fork();
        if (child == 0) {
            close(ready_[0]);
            // The child must drop its own copy of the write end, or its read below would never see
            // the end of the pipe.
            close(release_[1]);
            int result = take();
            char byte = 1;
            if (write(ready_[1], &byte, 1) != 1) _exit(99);
            // No byte is ever sent on this pipe. The read returns 0 once the last write end is
            // closed, which frees all the children at once.
            if (read(release_[0], &byte, 1) < 0) _exit(98);
            // Leaves without running the exit handlers and buffered output that the fork copied
            // from the parent.
            _exit(result);
        }
        children_.push_back(child);
        char byte = 0;
        // Waiting for the byte means the child has finished take() before the next one starts.
        if (read(ready_[0], &byte, 1) != 1) std::abort();
    }
    // Lets every child go and returns their results in start order.
    std::vector<int> Finish() {
        close(ready_[1]);
        close(release_[0]);
        close(release_[1]);
        // Marks the end as closed, so that the destructor does not close a descriptor number that
        // may have been reused.
        release_[1] = -1;
        std::vector<int> results;
        for (pid_t child : children_) {
            int status = 0;
            waitpid(child, &status, 0);
            // A child ended by a signal gives -1, which no exit status can equal.
            results.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        }
        return results;
    }

private:
    int ready_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    std::vector<pid_t> children_;
};

class InstanceGuardTest : public ::testing::Test {
protected:
    // The variable is set before the forks, so the children inherit it and share one folder, apart
    // from the locks of clients outside the test.
    void SetUp() override { setenv("GAME_LOCK_DIR", folder_.Path().c_str(), 1); }
    void TearDown() override { unsetenv("GAME_LOCK_DIR"); }
    // Packs both outputs into one exit status: result 2 with second 1 gives 21, and result 4 gives
    // 40. The initial 7 shows up as 27 if a success leaves second unwritten.
    static int TakeSlot(int memoryMB) {
        unsigned char second = 7;
        int result = AcquireInstanceSlot(memoryMB, &second);
        return result * 10 + (result == 2 ? second : 0);
    }
    TemporaryFolder folder_;
};

TEST_F(InstanceGuardTest, ThreeClientsAtOnceGetFirstSecondAndRefused) {
    GuardProcesses processes;
    processes.Start([] { return TakeSlot(1024); });
    processes.Start([] { return TakeSlot(1024); });
    processes.Start([] { return TakeSlot(1024); });
    EXPECT_EQ(processes.Finish(), (std::vector<int>{20, 21, 10}));
}

TEST_F(InstanceGuardTest, ASecondClientNeedsFiveHundredMegabytes) {
    GuardProcesses processes;
    processes.Start([] { return TakeSlot(499); });  // the first needs no memory check
    processes.Start([] { return TakeSlot(499); });
    processes.Start([] { return TakeSlot(500); });
    // The refused child with 499 must not use up the second slot, since the child with 500 still
    // gets it as 21.
    EXPECT_EQ(processes.Finish(), (std::vector<int>{20, 40, 21}));
}

TEST_F(InstanceGuardTest, AKilledClientLeavesItsSlotFree) {
    ChildResult killed = RunInChild([]() -> int {
        TakeSlot(1024);
        std::abort();
    });
    EXPECT_NE(killed.signal, 0);
    GuardProcesses processes;
    processes.Start([] { return TakeSlot(1024); });
    // The result is 20 and not 21, so the dead child no longer counts as the first client.
    EXPECT_EQ(processes.Finish(), (std::vector<int>{20}));
}

TEST_F(InstanceGuardTest, RealmsOfOneServiceExcludeEachOtherAcrossProcesses) {
    GuardProcesses processes;
    processes.Start([] { return AcquireNameMutex(1, "10.0.0.1") ? 1 : 0; });
    processes.Start([] { return AcquireNameMutex(2, "10.0.0.1") ? 1 : 0; });   // another realm: refused
    processes.Start([] { return AcquireNameMutex(1, "10.0.0.1") ? 1 : 0; });   // the same realm: allowed
    processes.Start([] { return AcquireNameMutex(2, "10.0.0.2") ? 1 : 0; });   // another service: allowed
    processes.Start([] { return AcquireNameMutex(7, "10.0.0.1") ? 1 : 0; });   // not a realm: allowed
    EXPECT_EQ(processes.Finish(), (std::vector<int>{1, 0, 1, 1, 1}));
}

TEST_F(InstanceGuardTest, ReleasingTheInstanceSlotAlsoReleasesTheRealm) {
    ASSERT_EQ(TakeSlot(1024), 20);
    ASSERT_TRUE(AcquireNameMutex(1, "srv"));
    // The children start after this call. Realm 2 would be refused if realm 1 of the same service
    // were still held, and the slot would come back as 21.
    ReleaseInstanceSlot();
    GuardProcesses processes;
    processes.Start([] { return AcquireNameMutex(2, "srv") ? 1 : 0; });
    processes.Start([] { return TakeSlot(1024); });
    EXPECT_EQ(processes.Finish(), (std::vector<int>{1, 20}));
}

TEST(NamedLockTest, NamesStayInsideTheLockFolder) {
    struct Case {
        const char* name;
        const char* file;
    };
    // Separators and spaces turn into underscores, while dots survive inside a longer name. A bare
    // ".." and an empty name are replaced, as neither can name a file in the folder.
    const Case cases[] = {
        {"Global\\Veski1", "Global_Veski1"}, {"Vesk../../etc_1", "Vesk.._.._etc_1"}, {"..", "__"}, {"", "_"},
        {"a/b c", "a_b_c"},
    };
    for (const Case& c : cases) {
        char out[64];
        NamedLockFileName(c.name, out, sizeof out);
        EXPECT_STREQ(out, c.file) << c.name;
    }
}

}  // namespace
