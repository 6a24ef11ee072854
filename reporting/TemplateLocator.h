#pragma once

#include <QString>

#include "reporting/Template.h"

namespace morva::report {

// Where a company's templates are: its own copies in <company folder>/Reportes,
// and the copies shipped with the program as the fallback.
class TemplateLocator {
public:
    TemplateLocator(const QString& companyFolder, const QString& shippedFolder);

    // The file of template `name` ("NotaMini" or "NotaMini.xml"). A name
    // that is not a plain file name, or a template found in neither folder,
    // throws ReportError naming the file.
    QString find(const QString& name) const;
    // Where the company's copy of `name` is (or would be) saved.
    QString companyPath(const QString& name) const;
    // The shipped copy of `name`, empty when there is none.
    QString shippedPath(const QString& name) const;
    // Reads the template's text as `find` locates it.
    QString readText(const QString& name) const;
    // Reads and checks the template; faults throw ReportError.
    Template load(const QString& name) const;

    QString companyFolder() const { return companyFolder_; }

private:
    QString companyFolder_;
    QString shippedFolder_;
};

}  // namespace morva::report
