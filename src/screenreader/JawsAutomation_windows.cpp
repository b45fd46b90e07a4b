/*
 * Drives JAWS through COM automation. TWindowsJawsSystem finds JAWS's window by class, sets up COM
 * on the calling thread and creates the automation object in-process. TJawsDispatch owns the one
 * interface reference it gets and releases it when freed. Each of its methods packs its arguments
 * as VARIANTs and calls Call, which looks the method up by name and invokes it late-bound. The out
 * value is then turned into an automation Boolean.
 */
#include "screenreader/JawsAutomation.h"

#include <windows.h>
#include <oaidl.h>
#include <objbase.h>
#include <oleauto.h>

namespace {

// The automation object's class and its dual interface; reached late-bound through IDispatch.
constexpr CLSID JawsApiClassId = {0xCCE5B1E5, 0xB2ED, 0x45D5, {0xB0, 0x9F, 0x8E, 0xC5, 0x4B, 0x75, 0xAB, 0xF4}};
// The dual interface asked for at creation; its methods are still reached by name through
// IDispatch.
constexpr IID JawsApiInterfaceId = {0x123DEDB4, 0x2CF6, 0x429C, {0xA2, 0xAB, 0xCC, 0x80, 0x9E, 0x55, 0x16, 0xCE}};
constexpr wchar_t JawsApiProgId[] = L"FreedomSci.JawsApi";
constexpr wchar_t JawsWindowClass[] = L"JFWUI2";

// The out value as a number, so that only -1 (automation true) counts as success.
std::int16_t AsAutomationBoolean(VARIANT& AValue)
{
    // A VT_BOOL is used as is: true is -1, false is 0.
    if (AValue.vt == VT_BOOL)
        return AValue.boolVal;
    VARIANT converted;
    VariantInit(&converted);
    std::int16_t result = 0;
    // Other types are converted to a 16-bit number: a VT_I4 of 1 gives 1, which is not -1 and so
    // is no success. A failed conversion gives 0.
    if (SUCCEEDED(VariantChangeType(&converted, &AValue, 0, VT_I2)))
        result = converted.iVal;
    VariantClear(&converted);
    return result;
}

BSTR MakeAutomationString(const std::u16string& AText)
{
    // The length is passed explicitly, so the string is copied as is without relying on a
    // terminator. The result is null when allocation fails.
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(AText.data()), static_cast<UINT>(AText.size()));
}

class TJawsDispatch final : public TJawsAutomation {
public:
    explicit TJawsDispatch(IDispatch* ADispatch)
        : FDispatch(ADispatch)
    {
    }
    // Releases the single reference that CoCreateInstance handed over.
    ~TJawsDispatch() override { FDispatch->Release(); }
    TJawsDispatch(const TJawsDispatch&) = delete;
    TJawsDispatch& operator=(const TJawsDispatch&) = delete;

    std::int32_t SayString(const std::u16string& AText, std::int16_t AFlush, std::int16_t& AResult) override
    {
        // Arguments go in reverse order: the flush flag, then the text.
        VARIANTARG arguments[2];
        VariantInit(&arguments[0]);
        VariantInit(&arguments[1]);
        arguments[0].vt = VT_BOOL;
        // AFlush is stored as the Boolean itself, so -1 arrives as automation true.
        arguments[0].boolVal = AFlush;
        arguments[1].vt = VT_BSTR;
        arguments[1].bstrVal = MakeAutomationString(AText);
        if (!arguments[1].bstrVal)
            return E_OUTOFMEMORY;
        const HRESULT status = Call(L"SayString", arguments, 2, &AResult);
        // Only the string argument owns memory; clearing it frees the allocated string.
        VariantClear(&arguments[1]);
        return status;
    }

    // StopSpeech takes no arguments and gives back no out value.
    std::int32_t StopSpeech() override { return Call(L"StopSpeech", nullptr, 0, nullptr); }

    std::int32_t RunFunction(const std::u16string& AFunction, std::int16_t& AResult) override
    {
        VARIANTARG argument;
        VariantInit(&argument);
        argument.vt = VT_BSTR;
        argument.bstrVal = MakeAutomationString(AFunction);
        if (!argument.bstrVal)
            return E_OUTOFMEMORY;
        const HRESULT status = Call(L"RunFunction", &argument, 1, &AResult);
        VariantClear(&argument);
        return status;
    }

private:
    // The DISPID is looked up by name on every call. AResult is written only when Invoke
    // succeeded; otherwise the caller's value stays unchanged.
    HRESULT Call(const wchar_t* AMethod, VARIANTARG* AArguments, UINT ACount, std::int16_t* AResult)
    {
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR name = const_cast<LPOLESTR>(AMethod);
        HRESULT status = FDispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
        if (FAILED(status))
            return status;
        // There are no named arguments, only ACount positional ones.
        DISPPARAMS parameters{AArguments, nullptr, ACount, 0};
        VARIANT result;
        VariantInit(&result);
        status = FDispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr,
                                   nullptr);
        if (AResult && SUCCEEDED(status))
            *AResult = AsAutomationBoolean(result);
        // Frees whatever the result holds, for example a string.
        VariantClear(&result);
        return status;
    }

    IDispatch* FDispatch;
};

class TWindowsJawsSystem final : public TJawsSystem {
public:
    // A null title matches a window of that class with any title.
    bool JawsWindowExists() override { return FindWindowW(JawsWindowClass, nullptr) != nullptr; }
    TComInitResult ComInitialize() override { return ::ComInitialize(TComThreadModel::ctApartment); }
    void ComUninitialize() override { ::ComUninitialize(); }

    std::unique_ptr<TJawsAutomation> CreateAutomation() override
    {
        CLSID classId = JawsApiClassId;
        // The registered ProgID is tried first; without it the fixed class id is used.
        if (FAILED(CLSIDFromProgID(JawsApiProgId, &classId)))
            classId = JawsApiClassId;
        void* object = nullptr;
        // Only an in-process server is accepted; a call that reports success but gives no object
        // also counts as failure.
        if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, JawsApiInterfaceId, &object)) || !object)
            return nullptr;
        // The interface is dual: its pointer is an IDispatch pointer.
        return std::make_unique<TJawsDispatch>(static_cast<IDispatch*>(object));
    }
};

} // namespace

std::unique_ptr<TJawsSystem> CreateJawsSystem()
{
    return std::make_unique<TWindowsJawsSystem>();
}
