/*
 * Registers dialog templates with the platform on construction and withdraws them on destruction;
 * it holds pointers, so the templates must outlive the object.
 */
#include <ZarnRes/DialogTemplate.h>

namespace ZarnRes {

TemplateRegistration::TemplateRegistration(std::initializer_list<const DialogTemplate*> templates)
    : m_templates(templates)
{
    for (const DialogTemplate* dialogTemplate : m_templates)
        Zarn::Platform::RegisterDialogTemplate(dialogTemplate);
}

TemplateRegistration::~TemplateRegistration()
{
    for (const DialogTemplate* dialogTemplate : m_templates)
        Zarn::Platform::UnregisterDialogTemplate(dialogTemplate);
}

} // namespace ZarnRes
