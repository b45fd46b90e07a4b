// A stand-in in-process COM server for JAWS's automation object: same class id and interface id,
// reached late-bound through IDispatch like the real one. It records calls and answers as the test sets.
#include "FakeJawsState.h"

#include <windows.h>
#include <oaidl.h>
#include <objbase.h>

#include <cwchar>
#include <new>

namespace {

// The class id and interface id this server answers to; DllGetClassObject rejects every other
// class id.
constexpr CLSID JawsApiClassId = {0xCCE5B1E5, 0xB2ED, 0x45D5, {0xB0, 0x9F, 0x8E, 0xC5, 0x4B, 0x75, 0xAB, 0xF4}};
constexpr IID JawsApiInterfaceId = {0x123DEDB4, 0x2CF6, 0x429C, {0xA2, 0xAB, 0xCC, 0x80, 0x9E, 0x55, 0x16, 0xCE}};

// Dispatch ids follow the interface's method order.
constexpr DISPID SayStringId = 2;
constexpr DISPID StopSpeechId = 3;
constexpr DISPID RunFunctionId = 6;

// One state per loaded library, shared by every object and handed out by FakeJaws_State, so the
// test reads and sets it directly.
TFakeJawsServerState State{0, 0, -1, -1, 0, 0, 0, 0, 0, {}, {}};

void Keep(wchar_t (&ATarget)[256], BSTR AText)
{
    // At most 255 characters are kept and then terminated, so longer texts are cut; a null BSTR is
    // kept as an empty text.
    std::wcsncpy(ATarget, AText ? AText : L"", 255);
    ATarget[255] = L'\0';
}

void AnswerBoolean(VARIANT* AResult, std::int16_t AValue)
{
    // A caller that asks for no result gets none.
    if (!AResult)
        return;
    VariantInit(AResult);
    AResult->vt = VT_BOOL;
    AResult->boolVal = AValue;
}

class TFakeJawsApi final : public IDispatch {
public:
    TFakeJawsApi()
    {
        // ObjectsCreated counts every instance ever made, ObjectsAlive only those not yet
        // released.
        ++State.ObjectsCreated;
        ++State.ObjectsAlive;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID AIid, void** AObject) override
    {
        if (!AObject)
            return E_POINTER;
        // The interface id is answered with the same IDispatch pointer, since all calls go through
        // Invoke.
        if (IsEqualIID(AIid, IID_IUnknown) || IsEqualIID(AIid, IID_IDispatch) || IsEqualIID(AIid, JawsApiInterfaceId)) {
            *AObject = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *AObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&FReferences); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG references = InterlockedDecrement(&FReferences);
        if (references == 0) {
            // The last release lowers ObjectsAlive before deleting, which DllCanUnloadNow and the
            // tests read.
            --State.ObjectsAlive;
            delete this;
        }
        return references;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* ACount) override
    {
        *ACount = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* ANames, UINT ACount, LCID, DISPID* AIds) override
    {
        // Only single-name lookups are answered, so named arguments are refused; names compare
        // case-insensitively.
        if (ACount != 1)
            return DISP_E_UNKNOWNNAME;
        if (_wcsicmp(ANames[0], L"SayString") == 0)
            AIds[0] = SayStringId;
        else if (_wcsicmp(ANames[0], L"StopSpeech") == 0)
            AIds[0] = StopSpeechId;
        else if (_wcsicmp(ANames[0], L"RunFunction") == 0)
            AIds[0] = RunFunctionId;
        else {
            AIds[0] = DISPID_UNKNOWN;
            return DISP_E_UNKNOWNNAME;
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID AId, REFIID, LCID, WORD AFlags, DISPPARAMS* AParameters, VARIANT* AResult,
                                     EXCEPINFO*, UINT*) override
    {
        // Only method calls are served; property gets and puts get DISP_E_MEMBERNOTFOUND without
        // counting as wrong calls.
        if (!(AFlags & DISPATCH_METHOD) || !AParameters)
            return DISP_E_MEMBERNOTFOUND;
        const UINT count = AParameters->cArgs;
        VARIANTARG* arguments = AParameters->rgvarg; // last argument first
        switch (AId) {
        case SayStringId:
            // For SayString(text, flag) the text is therefore arguments[1] and the flag
            // arguments[0]; any other shape is counted in WrongCalls.
            if (count != 2 || arguments[1].vt != VT_BSTR || arguments[0].vt != VT_BOOL)
                return Wrong(DISP_E_TYPEMISMATCH);
            ++State.SayCalls;
            Keep(State.Said, arguments[1].bstrVal);
            State.LastFlush = arguments[0].boolVal;
            AnswerBoolean(AResult, State.SayResult);
            return S_OK;
        case StopSpeechId:
            if (count != 0)
                return Wrong(DISP_E_BADPARAMCOUNT);
            // StopSpeech only counts and sets no result.
            ++State.StopCalls;
            return S_OK;
        case RunFunctionId:
            if (count != 1 || arguments[0].vt != VT_BSTR)
                return Wrong(DISP_E_TYPEMISMATCH);
            ++State.RunCalls;
            Keep(State.Run, arguments[0].bstrVal);
            AnswerBoolean(AResult, State.RunResult);
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    static HRESULT Wrong(HRESULT AStatus)
    {
        ++State.WrongCalls;
        return AStatus;
    }

    // Starts at 1 for the creator's reference.
    LONG FReferences = 1;
};

class TFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID AIid, void** AObject) override
    {
        if (IsEqualIID(AIid, IID_IUnknown) || IsEqualIID(AIid, IID_IClassFactory)) {
            *AObject = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *AObject = nullptr;
        return E_NOINTERFACE;
    }
    // One factory for the library's life.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    // The factory is a static and is never deleted, so the counts are fixed.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* AOuter, REFIID AIid, void** AObject) override
    {
        *AObject = nullptr;
        if (AOuter)
            return CLASS_E_NOAGGREGATION;
        auto* object = new (std::nothrow) TFakeJawsApi;
        if (!object)
            return E_OUTOFMEMORY;
        const HRESULT result = object->QueryInterface(AIid, AObject);
        // Dropping the first reference after QueryInterface leaves the caller the only owner; on
        // an unsupported interface the object is deleted at once, yet ObjectsCreated still counts
        // it.
        object->Release();
        return result;
    }
    // Locks are ignored; DllCanUnloadNow looks only at live objects.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

TFactory Factory;

} // namespace

extern "C" {

__declspec(dllexport) TFakeJawsServerState* FakeJaws_State()
{
    return &State;
}

__declspec(dllexport) HRESULT __stdcall DllGetClassObject(REFCLSID AClassId, REFIID AIid, void** AObject)
{
    if (!IsEqualCLSID(AClassId, JawsApiClassId))
        return CLASS_E_CLASSNOTAVAILABLE;
    // The factory's QueryInterface takes no reference, matching its fixed counts.
    return Factory.QueryInterface(AIid, AObject);
}

__declspec(dllexport) HRESULT __stdcall DllCanUnloadNow()
{
    // S_FALSE keeps the library loaded while any object made by it is still alive.
    return State.ObjectsAlive == 0 ? S_OK : S_FALSE;
}

} // extern "C"
