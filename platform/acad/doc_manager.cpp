/*
 * Keeps the resource handles that pushes replace on a stack in one static manager, so nested push
 * and pop pairs restore them in reverse order. A pop with nothing pushed is ignored.
 */
#include "platform/acad/doc_manager.h"

#include <vector>

namespace {

class DocManager : public AcApDocManager {
public:
    void pushResourceHandle(HINSTANCE hNewResourceHandle) override
    {
        replaced_.push_back(AfxGetResourceHandle());
        AfxSetResourceHandle(hNewResourceHandle);
    }
    void popResourceHandle() override
    {
        if (replaced_.empty())
            return;
        AfxSetResourceHandle(replaced_.back());
        replaced_.pop_back();
    }

private:
    std::vector<HINSTANCE> replaced_;
};

}  // namespace

AcApDocManager* acDocManagerPtr()
{
    static DocManager manager;
    return &manager;
}
