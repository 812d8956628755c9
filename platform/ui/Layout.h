#pragma once

/// A form's controls, built as soon as this member is, so that later members can refer to them.
template <typename Controls>
struct Layout : Controls {
    template <typename Form>
    explicit Layout(Form* form) : Controls()
    {
        this->setupUi(form);
    }
};
