// Lisp: defun, defmacro, cl-defgeneric and cl-defmethod of Emacs's own
// lisp/ files, and Scheme's define from Guile, as Debian installs them:
// lambda-list words, specialisers, names that are lists, lists over lines.
#include "tests/support/RealLanguageDeclarations.h"

namespace testsupport {

// The expected arguments are the names alone, spelt as in the source: hyphens and leading
// underscores belong to them, as in "default-dirname" and "_fn". Markers such as &optional and
// &rest are not listed, but the names after them are, so "(key alist &optional default remove
// testfn)" gives five arguments. The rows come with two extensions, "el" and "scm", and both have
// to lead to a syntax that reads these forms.
const std::vector<RealLanguageDeclaration>& RealLispDeclarations() {
    // Where the parameters start depends on the form. In "(defun gensym (&optional prefix)" they
    // have a list of their own after the name. In Scheme's "(define (make-readable obj expr)" the
    // list begins with the function's name, which is skipped, so "(make-unbound)" has no
    // arguments. In SeqSetfElt the name is itself a list, "(setf seq-elt)", and the next list
    // counts. A parameter written as a pair gives its first word: "(sequence array)" stands for
    // "sequence".
    static const std::vector<RealLanguageDeclaration> declarations = {
        {"SubrDeclareFunction",
         "el",
         "Emacs 28.2, lisp/subr.el:32",
         "(defmacro declare-function (_fn _file &rest _args)\n",
         {"_fn", "_file", "_args"}},
        {"SubrDefvarLocal",
         "el",
         "Emacs 28.2, lisp/subr.el:192",
         "(defmacro defvar-local (var val &optional docstring)\n",
         {"var", "val", "docstring"}},
        {"SubrGensym",
         "el",
         "Emacs 28.2, lisp/subr.el:382",
         "(defun gensym (&optional prefix)\n",
         {"prefix"}},
        {"SubrAlistGet",
         "el",
         "Emacs 28.2, lisp/subr.el:867",
         "(defun alist-get (key alist &optional default remove testfn)\n",
         {"key", "alist", "default", "remove", "testfn"}},
        {"SubrCallProcessShellCommand",
         "el",
         "Emacs 28.2, lisp/subr.el:4008",
         "(defun call-process-shell-command (command &optional infile buffer display\n"
         "\t\t\t\t\t   &rest args)\n",
         {"command", "infile", "buffer", "display", "args"}},
        {"SubrMatchSubstituteReplacement",
         "el",
         "Emacs 28.2, lisp/subr.el:4718",
         "(defun match-substitute-replacement (replacement\n"
         "\t\t\t\t     &optional fixedcase literal string subexp)\n",
         {"replacement", "fixedcase", "literal", "string", "subexp"}},
        {"FilesReadDirectoryName",
         "el",
         "Emacs 28.2, lisp/files.el:798",
         "(defun read-directory-name (prompt &optional dir default-dirname mustmatch initial)\n",
         {"prompt", "dir", "default-dirname", "mustmatch", "initial"}},
        {"FilesLocateFile",
         "el",
         "Emacs 28.2, lisp/files.el:1005",
         "(defun locate-file (filename path &optional suffixes predicate)\n",
         {"filename", "path", "suffixes", "predicate"}},
        {"FilesPwd", "el", "Emacs 28.2, lisp/files.el:822", "(defun pwd (&optional insert)\n", {"insert"}},
        {"SeqReverse",
         "el",
         "Emacs 28.2, lisp/emacs-lisp/seq.el:294",
         "(cl-defmethod seq-reverse ((sequence sequence))\n",
         {"sequence"}},
        {"SeqSetfElt",
         "el",
         "Emacs 28.2, lisp/emacs-lisp/seq.el:114",
         "(cl-defmethod (setf seq-elt) (store (sequence array) n)\n",
         {"store", "sequence", "n"}},
        {"SeqSubseq",
         "el",
         "Emacs 28.2, lisp/emacs-lisp/seq.el:159",
         "(cl-defgeneric seq-subseq (sequence start &optional end)\n",
         {"sequence", "start", "end"}},
        {"SeqLet",
         "el",
         "Emacs 28.2, lisp/emacs-lisp/seq.el:88",
         "(defmacro seq-let (args sequence &rest body)\n",
         {"args", "sequence", "body"}},
        {"GoopsMakeReadable",
         "scm",
         "Guile 3.0, oop/goops/save.scm:120",
         "(define (make-readable obj expr)\n",
         {"obj", "expr"}},
        {"GoopsMakeUnbound", "scm", "Guile 3.0, oop/goops/save.scm:29", "(define (make-unbound)\n", {}},
    };
    return declarations;
}

}  // namespace testsupport
