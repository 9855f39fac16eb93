;;; tavelin-tests.el --- ERT tests of tavelin.el -*- lexical-binding: t; -*-

;;; Commentary:

;; Each command on a small buffer, through the real tavelin program named by
;; TAVELIN_PROGRAM, with the templates and cases of editors/testdata and a
;; fixed date.  The commands are run from their keys (C-c t and the letter,
;; as the Commentary of tavelin.el binds them) in a keyboard macro, so that
;; the prompts are read by the real minibuffer, as they are at a terminal:
;; in batch mode the minibuffer reads standard input unless a macro runs.
;;
;;   TAVELIN_PROGRAM=build/linux/cli/tavelin emacs --batch -Q -L editors/emacs \
;;     -l editors/emacs/tavelin-tests.el -f ert-run-tests-batch-and-exit

;;; Code:

(require 'ert)
(require 'cl-lib)
(require 'tavelin)

(defconst tavelin-test-data
  (expand-file-name "../testdata/" (file-name-directory (or load-file-name buffer-file-name))))

(setq tavelin-program (or (getenv "TAVELIN_PROGRAM") "tavelin")
      tavelin-directory tavelin-test-data
      tavelin-arguments '("--date" "04/12/2002"))
(global-set-key (kbd "C-c t") tavelin-command-map)

(defun tavelin-test-case-file (name file)
  (expand-file-name (concat "cases/" name "/" file) tavelin-test-data))

(defun tavelin-test-bytes (file)
  (with-temp-buffer
    (set-buffer-multibyte nil)
    (insert-file-contents-literally file)
    (buffer-string)))

(defun tavelin-test-answers (name)
  "The answers of the case NAME, one a line of its answers.txt."
  (with-temp-buffer
    (let ((coding-system-for-read 'utf-8))
      (insert-file-contents (tavelin-test-case-file name "answers.txt")))
    (split-string (buffer-string) "\n" t)))

(defvar tavelin-test-asked nil
  "The prompts that the minibuffer asked in `tavelin-test-type', in order.
Each with the history variable it was asked with.")

(defun tavelin-test--record-prompt ()
  (push (list (minibuffer-prompt) minibuffer-history-variable) tavelin-test-asked))

(defun tavelin-test-type (keys &rest answers)
  "Type KEYS (as `kbd' reads them), then each of ANSWERS and RET.
An answer that is a vector is typed as it stands, without RET ([?\\C-g]).
They are typed in the current buffer, shown in the selected window.
The prompts asked go to `tavelin-test-asked'.  A prompt that comes once
the answers are used up reads the empty answer."
  (setq tavelin-test-asked nil)
  (add-hook 'minibuffer-setup-hook #'tavelin-test--record-prompt)
  (unwind-protect
      (save-window-excursion
        ;; The command loop runs each command in the selected window's buffer.
        (set-window-buffer (selected-window) (current-buffer))
        ;; C-g where no minibuffer reads it quits the macro, as it would the command.
        (condition-case nil
            (execute-kbd-macro (apply #'vconcat (kbd keys)
                                      (mapcar (lambda (answer) (if (stringp answer) (concat answer "\r") answer))
                                              answers)))
          (quit nil)))
    (remove-hook 'minibuffer-setup-hook #'tavelin-test--record-prompt)
    (setq tavelin-test-asked (nreverse tavelin-test-asked))))

(defun tavelin-test-prompts ()
  "The prompts of `tavelin-test-asked' without their history variables."
  (mapcar #'car tavelin-test-asked))

(defmacro tavelin-test-in-case (name &rest body)
  "Run BODY in a buffer visiting a copy of the case NAME's before.c as widget.c.
Of its saved.c where the case has one: the file as it was saved, its
before.c then being the buffer's text."
  (declare (indent 1))
  `(let* ((folder (make-temp-file "tavelin" t))
          (file (expand-file-name "widget.c" folder))
          (saved (tavelin-test-case-file ,name "saved.c")))
     (unwind-protect
         (progn
           (copy-file (if (file-exists-p saved) saved (tavelin-test-case-file ,name "before.c")) file)
           (with-current-buffer (find-file-noselect file)
             (unwind-protect (progn ,@body)
               (set-buffer-modified-p nil)
               (kill-buffer))))
       (delete-directory folder t))))

(defun tavelin-test-should-save-as (name &optional file)
  "Save the buffer and find its file to be the case NAME's FILE (after.c), byte for byte."
  (save-buffer)
  (should (equal (tavelin-test-bytes (tavelin-test-case-file name (or file "after.c")))
                 (tavelin-test-bytes buffer-file-name))))

(defun tavelin-test-should-undo-to-before (name)
  "One undo (C-/) gives the buffer back as the case NAME's before.c, byte for byte."
  (tavelin-test-type "C-/")
  (tavelin-test-should-save-as name "before.c"))

(defun tavelin-test-goto-line (line)
  (goto-char (point-min))
  (forward-line (1- line)))

(defun tavelin-test-select-lines (first last)
  (transient-mark-mode 1)
  (tavelin-test-goto-line first)
  (push-mark (point) t t)
  (forward-line (1+ (- last first))))

(ert-deftest tavelin-new-file-gets-the-file-header ()
  (let* ((folder (make-temp-file "tavelin" t))
         (file (expand-file-name "widget.c" folder)))
    (unwind-protect
        (progn
          (tavelin-new-file-header-mode 1)
          (apply #'tavelin-test-type "C-x C-f" (cons file (tavelin-test-answers "file_new")))
          (with-current-buffer (get-file-buffer file)
            (unwind-protect (tavelin-test-should-save-as "file_new")
              (kill-buffer)))
          (should (equal '(("Find file: " file-name-history)
                           ("Purpose of this file : " tavelin-answer-history))
                         tavelin-test-asked)))
      (tavelin-new-file-header-mode -1)
      (delete-directory folder t))))

(ert-deftest tavelin-new-file-header-only-for-names-that-match ()
  (let* ((folder (make-temp-file "tavelin" t))
         (file (expand-file-name "notes.txt" folder)))
    (unwind-protect
        (progn
          (tavelin-new-file-header-mode 1)
          (tavelin-test-type "C-x C-f" file)
          (should (equal '("Find file: ") (tavelin-test-prompts)))
          (with-current-buffer (get-file-buffer file)
            (unwind-protect (should (equal "" (buffer-string)))
              (kill-buffer))))
      (tavelin-new-file-header-mode -1)
      (delete-directory folder t))))

(ert-deftest tavelin-function-comment-on-a-region-over-two-lines ()
  (tavelin-test-in-case "function_two_lines"
    (tavelin-test-select-lines 3 4)
    (apply #'tavelin-test-type "C-c t d" (tavelin-test-answers "function_two_lines"))
    (should (equal '("What the function does : " "lpszPath_ARGUMENT : " "nFlags_ARGUMENT : "
                     "Return value : ")
                   (tavelin-test-prompts)))
    (tavelin-test-should-save-as "function_two_lines")
    (tavelin-test-should-undo-to-before "function_two_lines")))

(unless (fboundp 'typescript-mode)
  ;; As the typescript-mode package defines it, where Emacs has none.
  (define-derived-mode typescript-mode prog-mode "TypeScript"))

(ert-deftest tavelin-major-mode-chooses-the-templates-and-the-reading ()
  ;; The buffers visit widget.c: the mode, not the name, tells the language.
  (dolist (case '(("filetype_python" python-mode 5
                   ("What the function does : " "text_ARGUMENT : " "strict_ARGUMENT : "))
                  ("filetype_typescript" typescript-mode 3
                   ("What the function does : " "text_ARGUMENT : " "depth_ARGUMENT : "))))
    (tavelin-test-in-case (nth 0 case)
      (funcall (nth 1 case))
      (tavelin-test-goto-line (nth 2 case))
      (apply #'tavelin-test-type "C-c t d" (tavelin-test-answers (nth 0 case)))
      (should (equal (nth 3 case) (tavelin-test-prompts)))
      (tavelin-test-should-save-as (nth 0 case))
      (tavelin-test-should-undo-to-before (nth 0 case)))))

(ert-deftest tavelin-major-mode-that-tavelin-does-not-know-leaves-it-to-the-name ()
  (tavelin-test-in-case "function_two_lines"
    (fundamental-mode)
    (tavelin-test-select-lines 3 4)
    (apply #'tavelin-test-type "C-c t d" (tavelin-test-answers "function_two_lines"))
    (tavelin-test-should-save-as "function_two_lines")))

(ert-deftest tavelin-function-comment-at-the-declarations-second-line ()
  (tavelin-test-in-case "function_two_lines"
    (tavelin-test-goto-line 4)
    (forward-char 10)
    (apply #'tavelin-test-type "C-c t d" (tavelin-test-answers "function_two_lines"))
    (tavelin-test-should-save-as "function_two_lines")
    ;; Point stays where it was in the text.
    (should (equal "UINT nFlags);" (buffer-substring (point) (line-end-position))))))

(ert-deftest tavelin-function-comment-above-a-template-header-or-a-return-type-line ()
  (dolist (case '(("template_declaration" 3 4) ("return_type_line" 3 4 5)))
    (dolist (line (cdr case))
      (ert-info ((format "%s, point on line %d" (car case) line))
        (tavelin-test-in-case (car case)
          (tavelin-test-goto-line line)
          (apply #'tavelin-test-type "C-c t d" (tavelin-test-answers (car case)))
          (tavelin-test-should-save-as (car case)))))))

(ert-deftest tavelin-update-asks-only-for-the-new-argument ()
  (tavelin-test-in-case "update"
    (tavelin-test-goto-line 10)
    (apply #'tavelin-test-type "C-c t u" (tavelin-test-answers "update"))
    (should (equal '(("nFlags_ARGUMENT : " tavelin-answer-history)) tavelin-test-asked))
    (tavelin-test-should-save-as "update")
    (tavelin-test-should-undo-to-before "update")))

(ert-deftest tavelin-changelog-comment-in-front-of-the-current-line ()
  (tavelin-test-in-case "changelog"
    (tavelin-test-goto-line 3)
    (apply #'tavelin-test-type "C-c t l" (tavelin-test-answers "changelog"))
    (tavelin-test-should-save-as "changelog")))

(ert-deftest tavelin-template-with-a-space-in-its-name ()
  ;; "Class H", Tab completes it to "Class Header", which is also the start
  ;; of "Class Header Short"; Enter takes it.
  (tavelin-test-in-case "template_with_spaces"
    (apply #'tavelin-test-type "C-c t t" (vconcat "Class H" [tab] "\r")
           (tavelin-test-answers "template_with_spaces"))
    (should (equal '(("Template: " tavelin-template-history) ("Class name : " tavelin-answer-history))
                   tavelin-test-asked))
    (should (equal '("Class Header") tavelin-template-history))
    (tavelin-test-should-save-as "template_with_spaces")
    (tavelin-test-should-undo-to-before "template_with_spaces")))

(ert-deftest tavelin-template-names-take-a-space-in-the-minibuffer ()
  (with-temp-buffer
    (use-local-map minibuffer-local-must-match-map)
    (tavelin--space-inserts)
    (should (eq 'self-insert-command (key-binding " ")))
    (should (eq 'minibuffer-complete (key-binding "\t")))))

(ert-deftest tavelin-unnamed-buffer-gets-a-file-comment-without-a-name ()
  (with-temp-buffer
    (insert-file-contents (tavelin-test-case-file "unnamed" "before.c"))
    (apply #'tavelin-test-type "C-c t f" (tavelin-test-answers "unnamed"))
    (should (equal (tavelin-test-bytes (tavelin-test-case-file "unnamed" "after.c"))
                   (encode-coding-string (buffer-string) 'utf-8-unix)))))

(ert-deftest tavelin-dos-buffer-keeps-cr-lf ()
  (tavelin-test-in-case "crlf"
    (should (eq 1 (coding-system-eol-type buffer-file-coding-system)))  ; CR LF
    (apply #'tavelin-test-type "C-c t d" (tavelin-test-answers "crlf"))
    (tavelin-test-should-save-as "crlf")))

(ert-deftest tavelin-utf-8-in-the-buffer-and-in-the-answers ()
  (tavelin-test-in-case "utf8"
    (tavelin-test-goto-line 2)
    (apply #'tavelin-test-type "C-c t d" (tavelin-test-answers "utf8"))
    (tavelin-test-should-save-as "utf8")
    (tavelin-test-should-undo-to-before "utf8")))

(ert-deftest tavelin-buffer-changed-since-it-was-saved-counts-and-the-file-stays ()
  (tavelin-test-in-case "modified"
    (erase-buffer)
    (insert-file-contents (tavelin-test-case-file "modified" "before.c"))
    (tavelin-test-goto-line 5)
    (apply #'tavelin-test-type "C-c t d" (tavelin-test-answers "modified"))
    (should (buffer-modified-p))
    (should (equal (tavelin-test-bytes (tavelin-test-case-file "modified" "saved.c"))
                   (tavelin-test-bytes buffer-file-name)))
    (tavelin-test-should-save-as "modified")))

(ert-deftest tavelin-narrowed-buffer-gets-the-comment-where-the-narrowing-shows ()
  ;; C-x n d on the second function, point on its declaration's second line.
  (tavelin-test-in-case "narrowed"
    (c-mode)
    (tavelin-test-goto-line 9)
    (forward-char 11)
    (narrow-to-defun)
    (should (equal "int Resize(int nWidth," (buffer-substring (point-min) (line-end-position 0))))
    (apply #'tavelin-test-type "C-c t d" (tavelin-test-answers "narrowed"))
    (should (equal '("What the function does : " "nWidth_ARGUMENT : " "nHeight_ARGUMENT : " "Return value : ")
                   (tavelin-test-prompts)))
    ;; The comment is where the user sees it, at the top of the narrowing.
    (should (buffer-narrowed-p))
    (should (string-prefix-p "////////" (buffer-substring (point-min) (point-max))))
    (should (equal "int nHeight)" (buffer-substring (point) (line-end-position))))
    (save-restriction
      (widen)
      (tavelin-test-should-save-as "narrowed")
      (tavelin-test-should-undo-to-before "narrowed"))))

(ert-deftest tavelin-narrowing-inside-a-line-is-refused-before-anything-is-asked ()
  (tavelin-test-in-case "narrowed"
    (tavelin-test-goto-line 8)
    (narrow-to-region (+ (point) 4) (point-max))
    (let ((err (should-error (apply #'tavelin-test-type "C-c t d" (tavelin-test-answers "narrowed"))
                             :type 'user-error)))
      (should (string-match-p "narrowing begins or ends inside a line" (cadr err))))
    (should (null tavelin-test-asked))
    (should-not (buffer-modified-p))))

(ert-deftest tavelin-answer-that-the-coding-system-cannot-hold-lets-the-user-choose ()
  (let ((coding-system-for-read 'iso-latin-1-unix))
    (tavelin-test-in-case "latin1"
      (tavelin-test-goto-line 2)
      (apply #'tavelin-test-type "C-c t l" (append (tavelin-test-answers "latin1") '("utf-8")))
      (should (equal "What changed : " (car (tavelin-test-prompts))))
      (should (string-prefix-p "Select coding system" (cadr (tavelin-test-prompts))))
      (should (eq 'utf-8 (coding-system-base buffer-file-coding-system)))
      (tavelin-test-should-save-as "latin1"))))

(ert-deftest tavelin-answer-that-the-coding-system-cannot-hold-quit-at-the-choice ()
  (let ((coding-system-for-read 'iso-latin-1-unix))
    (tavelin-test-in-case "latin1"
      (tavelin-test-goto-line 2)
      (apply #'tavelin-test-type "C-c t l" (append (tavelin-test-answers "latin1") (list [?\C-g])))
      (should (= 2 (length tavelin-test-asked)))
      (should-not (buffer-modified-p))
      (should (eq 'iso-latin-1 (coding-system-base buffer-file-coding-system))))))

(ert-deftest tavelin-quit-at-a-prompt-leaves-the-buffer-as-it-was ()
  (tavelin-test-in-case "function_two_lines"
    (tavelin-test-goto-line 3)
    (tavelin-test-type "C-c t d" "Opens it" [?\C-g])
    (should (equal '("What the function does : " "lpszPath_ARGUMENT : ") (tavelin-test-prompts)))
    (should-not (buffer-modified-p))))

(ert-deftest tavelin-unknown-template-is-an-error-and-changes-nothing ()
  (tavelin-test-in-case "template_with_spaces"
    (let ((err (should-error (tavelin-template "No Such Template"))))
      (should (string-match-p "no template named 'No Such Template'" (cadr err))))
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

(ert-deftest tavelin-check-lists-the-stale-comments-and-goes-to-each ()
  (tavelin-test-in-case "update_all"
    (let ((case-buffer (current-buffer)))
      (tavelin-test-type "C-c t c")
      (with-current-buffer "*tavelin-check*"
        (should (derived-mode-p 'compilation-mode))
        (should (string-match-p "widget\\.c:3: function comment of 'Open': 'nFlags' has no line"
                                (buffer-string)))
        (should (string-match-p "widget\\.c:11: function comment of 'Close': 'bFlush' has no line"
                                (buffer-string))))
      (save-window-excursion
        (first-error)
        (should (eq case-buffer (current-buffer)))
        (should (= 3 (line-number-at-pos)))
        (next-error)
        (should (= 11 (line-number-at-pos)))))))

(ert-deftest tavelin-check-of-a-folder-and-of-the-unsaved-buffer ()
  (tavelin-test-in-case "update"
    (let ((folder default-directory))
      (tavelin-test-type "C-u C-c t c" (directory-file-name folder))
      (with-current-buffer "*tavelin-check*"
        (should (string-match-p "widget\\.c:3: function comment of 'Open': 'nFlags' has no line"
                                (buffer-string))))
      ;; Unsaved, the declaration as the comment has it: nothing is stale.
      (tavelin-test-goto-line 9)
      (delete-region (point) (point-max))
      (insert "BOOL Open(LPCTSTR lpszPath);\n")
      (tavelin-check)
      (with-current-buffer "*tavelin-check*"
        (should-not (string-match-p "has no line" (buffer-string)))
        (should (string-match-p "no stale comments" (buffer-string)))))))

(ert-deftest tavelin-compiles-without-warnings ()
  (let* ((compiled (make-temp-file "tavelin" nil ".elc"))
         (byte-compile-dest-file-function (lambda (_) compiled))
         (byte-compile-error-on-warn t))
    (unwind-protect
        (should (byte-compile-file (locate-library "tavelin.el" t)))
      (delete-file compiled))))

;;; tavelin-tests.el ends here
