// A stand-in for a second program in the relay tests: claims the instance lock, runs the program
// entry's single-instance check, or plays a whole running instance with its relay watcher. It
// reports on stdout, one word a line, so that the test can follow it.
#include "system/LxRegistryWatcher.h"
#include "system/SingleInstance.h"
#include "system/WindowLookup.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void Say(const std::string& AText)
{
    std::cout << AText << std::endl;
}

// Prints each relayed command; a close ends the event loop as the main window would.
class TPrintingReceiver : public QObject, public TRelayReceiver {
public:
    void RelayParameters(const std::u16string& AText) override
    {
        Say("parameters " + QString::fromStdU16String(AText).toStdString());
    }
    void RelaySetFocus() override { Say("setfocus"); }
    void RelayClose() override
    {
        Say("close");
        QCoreApplication::quit();
    }
    TRelayAnswer RelayCommand(const std::vector<std::u16string>& AWords) override
    {
        Say("command " + QString::fromStdU16String(AWords.empty() ? std::u16string() : AWords.front()).toStdString());
        return TRelayAnswer{0, u"erledigt"};
    }
};

// Holds the lock until stdin closes (or the process is killed).
int Hold()
{
    TSingleInstanceLock lock;
    Say(lock.Held() ? "held" : (lock.AlreadyExisted() ? "busy" : "failed"));
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

// The program entry's check alone.
int SecondStart()
{
    TSingleInstanceLock lock;
    std::u16string problem;
    Say(SingleInstanceCheck(lock, kSingleInstanceName, u"Tickora", &problem) ? "first" : "second");
    if (!problem.empty())
        Say("problem " + QString::fromStdU16String(problem).toStdString());
    return 0;
}

// A running instance: lock, published caption, watcher; ends on a relayed close.
int Instance(int argc, char** argv)
{
    TSingleInstanceLock lock;
    if (!SingleInstanceCheck(lock)) {
        Say("second");
        return 0;
    }
    QCoreApplication app(argc, argv);
    TPrintingReceiver receiver;
    // Findable, as the program is, once the watcher has discarded what an earlier run left.
    TWatchRegistrySettings watcher(&receiver, "Tickora", nullptr, TWatchRegistrySettings::kLongestWait, [] {
        PublishWindowCaption(kSingleInstanceName);
        Say("ready");
    });
    const int result = app.exec();
    WithdrawWindowCaption();
    return result;
}

// This program's own command line as the relay would hand it over.
int Parameters(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Say("[" + QString::fromStdU16String(ParametersToText(u"")).toStdString() + "]");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "hold")
        return Hold();
    if (mode == "second-start")
        return SecondStart();
    if (mode == "instance")
        return Instance(argc, argv);
    if (mode == "parameters")
        return Parameters(argc, argv);
    std::fprintf(stderr, "usage: tickora-relay-helper hold|second-start|instance|parameters\n");
    return 2;
}
