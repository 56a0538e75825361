#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vt::test {

// While it lives, this thread is held to the permission bits of files and folders as any
// user is, also when the tests run as root: the capabilities that pass over those bits are
// set aside, and given back when it ends. A folder without a write bit then truly refuses
// new files. `active()` is false when the system would not set them aside.
class PermissionBitsHonoured {
public:
    PermissionBitsHonoured() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct held[2] = {saved_[0], saved_[1]};
        held[0].effective &= ~(bit(CAP_DAC_OVERRIDE) | bit(CAP_DAC_READ_SEARCH));
        active_ = ::syscall(SYS_capset, &header_, held) == 0;
    }
    ~PermissionBitsHonoured() {
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionBitsHonoured(const PermissionBitsHonoured&) = delete;
    PermissionBitsHonoured& operator=(const PermissionBitsHonoured&) = delete;

    bool active() const { return active_; }

private:
    static unsigned bit(int capability) { return 1u << capability; }

    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool active_ = false;
};

}  // namespace vt::test
