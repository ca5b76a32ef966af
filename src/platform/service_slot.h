#pragma once

namespace tarvel::platform {

// The service the program installs for an interface, or the stand-in used while none
// is (tests, the program without a display). Installing null restores the stand-in.
template <class Service, class StandIn>
class ServiceSlot {
public:
    static Service& get() { return *current(); }
    static void set(Service* s) { current() = s ? s : &standIn(); }

private:
    static StandIn& standIn() {
        static StandIn s;
        return s;
    }
    static Service*& current() {
        static Service* c = &standIn();
        return c;
    }
};

}  // namespace tarvel::platform
