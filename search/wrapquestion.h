#pragma once
// WrapQuestion: asks whether a find that reached the end (going down) or the
// beginning (going up) of the document should go on from the other end.
// The answer is remembered per direction in the profile (section
// SEC_DlgFindWarn_CFG, key UnShow: bit 0 up, bit 1 down) once the user asks
// not to be shown the question again; then it is answered yes at once.
//
// The model's question goes through ShowMessage (OK/Cancel, no check box);
// the program's dialog overrides show() with its check box. UI thread only.

class CProfileFile;

class WrapQuestion {
public:
    // profile may be null: nothing is read or remembered.
    explicit WrapQuestion(CProfileFile* profile) : m_profile(profile) {}
    virtual ~WrapQuestion() = default;

    // direction: 0 up, 1 down. True: go on from the other end.
    bool ask(int direction);

protected:
    // Shows the question (61484 going up, 61485 going down). True for OK;
    // dontShowAgain is set when the user ticked "不要再显示此消息".
    virtual bool show(int direction, bool& dontShowAgain);

private:
    CProfileFile* m_profile;
};
