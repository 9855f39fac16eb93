;;; tavelin-tests.el --- ERT tests of tavelin.el -*- lexical-binding: t; -*-

;;; Commentary:

;; Each command on a small buffer, through the real tavelin program named by
;; TAVELIN_PROGRAM, with the templates of editors/testdata and a fixed date.
;; In batch mode the minibuffer reads standard input, so `read-string' and
;; `completing-read' are answered by the test: each records what it was asked.
;;
;;   TAVELIN_PROGRAM=build/linux/cli/tavelin emacs --batch -Q -L editors/emacs \
;;     -l editors/emacs/tavelin-tests.el -f ert-run-tests-batch-and-exit

;;; Code:

(require 'ert)
(require 'cl-lib)
(require 'tavelin)

(defconst tavelin-test-data
  (expand-file-name "../testdata/" (file-name-directory (or load-file-name buffer-file-name))))

(defun tavelin-test-case-file (name file)
  (expand-file-name (concat "cases/" name "/" file) tavelin-test-data))

(defun tavelin-test-bytes (file)
  (with-temp-buffer
    (set-buffer-multibyte nil)
    (insert-file-contents-literally file)
    (buffer-string)))

(defvar tavelin-test-asked nil
  "The labels asked in a test, in order, with the history each was asked with.")

(defmacro tavelin-test-answering (answers &rest body)
  "Run BODY with the prompts answered from ANSWERS, in order.
An answer `quit' quits at that prompt, as \\[keyboard-quit] does."
  (declare (indent 1))
  `(let ((pending ,answers)
         (tavelin-program (or (getenv "TAVELIN_PROGRAM") "tavelin"))
         (tavelin-directory tavelin-test-data)
         (tavelin-arguments '("--date" "04/12/2002")))
     (setq tavelin-test-asked nil)
     (cl-letf (((symbol-function 'read-string)
                (lambda (prompt &optional _initial history &rest _)
                  (push (list prompt history) tavelin-test-asked)
                  (let ((answer (pop pending)))
                    (if (eq answer 'quit) (signal 'quit nil) answer)))))
       (prog1 (progn ,@body)
         (should (null pending))))))

(defmacro tavelin-test-in-case (name &rest body)
  "Run BODY in a buffer visiting a copy of the case NAME's before.c as widget.c."
  (declare (indent 1))
  `(let* ((folder (make-temp-file "tavelin" t))
          (file (expand-file-name "widget.c" folder)))
     (unwind-protect
         (progn
           (copy-file (tavelin-test-case-file ,name "before.c") file)
           (with-current-buffer (find-file-noselect file)
             (unwind-protect (progn ,@body)
               (set-buffer-modified-p nil)
               (kill-buffer))))
       (delete-directory folder t))))

(defun tavelin-test-should-save-as (name)
  "Save the buffer and find its file to be the case NAME's after.c, byte for byte."
  (save-buffer)
  (should (equal (tavelin-test-bytes (tavelin-test-case-file name "after.c"))
                 (tavelin-test-bytes buffer-file-name))))

(defun tavelin-test-select-lines (first last)
  (transient-mark-mode 1)
  (goto-char (point-min))
  (forward-line (1- first))
  (push-mark (point) t t)
  (forward-line (1+ (- last first))))

(defconst tavelin-test-function-answers
  '("Opens the widget's file." "the file's path" "how to open it" "TRUE when it is open"))

(ert-deftest tavelin-new-file-gets-the-file-header ()
  (let* ((folder (make-temp-file "tavelin" t))
         (file (expand-file-name "widget.c" folder)))
    (unwind-protect
        (progn
          (tavelin-new-file-header-mode 1)
          (tavelin-test-answering '("Draws the widget.")
            (with-current-buffer (find-file-noselect file)
              (unwind-protect (tavelin-test-should-save-as "file_new")
                (kill-buffer))))
          (should (equal '(("Purpose of this file : " tavelin-answer-history)) tavelin-test-asked)))
      (tavelin-new-file-header-mode -1)
      (delete-directory folder t))))

(ert-deftest tavelin-new-file-header-only-for-names-that-match ()
  (let* ((folder (make-temp-file "tavelin" t))
         (file (expand-file-name "notes.txt" folder)))
    (unwind-protect
        (progn
          (tavelin-new-file-header-mode 1)
          (tavelin-test-answering '()
            (with-current-buffer (find-file-noselect file)
              (unwind-protect (should (equal "" (buffer-string)))
                (kill-buffer)))))
      (tavelin-new-file-header-mode -1)
      (delete-directory folder t))))

(ert-deftest tavelin-function-comment-on-a-region-over-two-lines ()
  (tavelin-test-in-case "function_two_lines"
    (tavelin-test-answering tavelin-test-function-answers
      (tavelin-test-select-lines 3 4)
      (call-interactively #'tavelin-function-comment))
    (should (equal '("Return value : " "nFlags_ARGUMENT : " "lpszPath_ARGUMENT : "
                     "What the function does : ")
                   (mapcar #'car tavelin-test-asked)))
    (tavelin-test-should-save-as "function_two_lines")))

(ert-deftest tavelin-function-comment-at-the-declarations-second-line ()
  (tavelin-test-in-case "function_two_lines"
    (goto-char (point-min))
    (forward-line 3)
    (forward-char 10)
    (tavelin-test-answering tavelin-test-function-answers
      (tavelin-function-comment))
    (tavelin-test-should-save-as "function_two_lines")
    ;; Point stays where it was in the text.
    (should (equal "UINT nFlags);" (buffer-substring (point) (line-end-position))))))

(ert-deftest tavelin-update-asks-only-for-the-new-argument ()
  (tavelin-test-in-case "update"
    (goto-char (point-min))
    (forward-line 9)
    (tavelin-test-answering '("how to open it")
      (tavelin-update-comment))
    (should (equal '("nFlags_ARGUMENT : ") (mapcar #'car tavelin-test-asked)))
    (tavelin-test-should-save-as "update")))

(ert-deftest tavelin-changelog-comment-in-front-of-the-current-line ()
  (tavelin-test-in-case "changelog"
    (goto-char (point-min))
    (forward-line 2)
    (tavelin-test-answering '("Counts nothing yet.")
      (tavelin-changelog-comment))
    (tavelin-test-should-save-as "changelog")))

(ert-deftest tavelin-template-with-a-space-in-its-name ()
  (tavelin-test-in-case "template_with_spaces"
    (let ((tavelin-program (getenv "TAVELIN_PROGRAM"))
          (tavelin-directory tavelin-test-data)
          asked)
      (cl-letf (((symbol-function 'completing-read)
                 (lambda (prompt collection &optional _predicate require-match _initial history &rest _)
                   (setq asked (list prompt require-match history))
                   (should (equal '("Class Header" "Class Header Short") (all-completions "Class H" collection)))
                   (should (equal "Class Header" (try-completion "Class H" collection)))
                   "Class Header")))
        (tavelin-test-answering '("Widget")
          (call-interactively #'tavelin-template)))
      (should (equal '("Template: " t tavelin-template-history) asked)))
    (tavelin-test-should-save-as "template_with_spaces")))

(ert-deftest tavelin-template-names-take-a-space-in-the-minibuffer ()
  (with-temp-buffer
    (use-local-map minibuffer-local-must-match-map)
    (tavelin--space-inserts)
    (should (eq 'self-insert-command (key-binding " ")))
    (should (eq 'minibuffer-complete (key-binding "\t")))))

(ert-deftest tavelin-unnamed-buffer-gets-a-file-comment-without-a-name ()
  (with-temp-buffer
    (insert-file-contents (tavelin-test-case-file "unnamed" "before.c"))
    (tavelin-test-answering '("A scratch buffer.")
      (tavelin-file-comment))
    (should (equal (tavelin-test-bytes (tavelin-test-case-file "unnamed" "after.c"))
                   (encode-coding-string (buffer-string) 'utf-8-unix)))))

(ert-deftest tavelin-dos-buffer-keeps-cr-lf ()
  (tavelin-test-in-case "crlf"
    (should (eq 1 (coding-system-eol-type buffer-file-coding-system)))  ; CR LF
    (tavelin-test-answering '("Adds two numbers." "the first" "the second" "their sum")
      (tavelin-function-comment))
    (tavelin-test-should-save-as "crlf")))

(ert-deftest tavelin-quit-at-a-prompt-leaves-the-buffer-as-it-was ()
  (tavelin-test-in-case "function_two_lines"
    (goto-char (point-min))
    (forward-line 2)
    (should (eq 'quit (condition-case nil
                          (tavelin-test-answering '("Opens it" quit)
                            (tavelin-function-comment))
                        (quit 'quit))))
    (should-not (buffer-modified-p))))

(ert-deftest tavelin-unknown-template-is-an-error-and-changes-nothing ()
  (tavelin-test-in-case "template_with_spaces"
    (tavelin-test-answering '()
      (let ((err (should-error (tavelin-template "No Such Template"))))
        (should (string-match-p "no template named 'No Such Template'" (cadr err)))))
    (should-not (buffer-modified-p))))

(ert-deftest tavelin-missing-program-is-told ()
  (with-temp-buffer
    (let ((tavelin-program "/nonexistent/tavelin"))
      (let ((err (should-error (tavelin-file-comment) :type 'user-error)))
        (should (string-match-p "cannot run \"/nonexistent/tavelin\"" (cadr err)))))))

(ert-deftest tavelin-records-carry-every-byte ()
  (should (equal "a\\b\nc\r\e\0\x7f" (tavelin--unescape "a\\\\b\\nc\\r\\e\\x00\\x7f")))
  (should (equal '(("replace" . "2 0") ("text" . "x\n"))
                 (tavelin--records "tavelin-editor 1\nreplace 2 0\ntext x\\n\n"))))

(ert-deftest tavelin-compiles-without-warnings ()
  (let* ((compiled (make-temp-file "tavelin" nil ".elc"))
         (byte-compile-dest-file-function (lambda (_) compiled))
         (byte-compile-error-on-warn t))
    (unwind-protect
        (should (byte-compile-file (locate-library "tavelin.el" t)))
      (delete-file compiled))))

;;; tavelin-tests.el ends here
