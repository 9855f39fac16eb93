// TypeScript: functions, overloads and methods of RxJS, with type parameters,
// optional parameters, function types and defaults.
#include "tests/support/RealLanguageDeclarations.h"

namespace testsupport {

// Supplies TypeScript signatures with the names of their outermost parameters in declared order.
// The set mixes exported functions, overloads that end in a semicolon, class methods, arrow
// functions held in a constant and arrow functions given as object properties, so the name of the
// function may stand before a parenthesis, a type parameter list, an equals sign or a colon. As
// the table is a static local, the first call pays for building it and later calls get the same
// object back. A signature without parameters, such as PairwisePairwise, carries an empty list.
const std::vector<RealLanguageDeclaration>& RealTypeScriptDeclarations() {
    // Only the name survives from a parameter: the optional mark, type and default go, so
    // "concurrent = Infinity" gives "concurrent". Rest parameters keep their dots, which separates
    // "...sources" in one onErrorResumeNextWith entry from plain "sources" in the other. Names
    // inside a function type are not listed: FindFind gives "predicate" and "thisArg", not value,
    // index or source. Commas inside tuples or generics do not separate parameters either, so
    // withLatestFrom has the single name "...inputs". A "this" parameter only types the receiver
    // and is left out, which leaves debounceTimeEmitWhenIdle empty. Literals split without a
    // newline escape form one long source line.
    static const std::vector<RealLanguageDeclaration> declarations = {
        {"FindFind",
         "ts",
         "RxJS 7.8, src/internal/operators/find.ts:9",
         "export function find<T, S extends T, A>(\n"
         "  predicate: (this: A, value: T, index: number, source: Observable<T>) => value is S,\n"
         "  thisArg: A\n"
         "): OperatorFunction<T, S | undefined>;\n",
         {"predicate", "thisArg"}},
        {"throttleTimeThrottleTime",
         "ts",
         "RxJS 7.8, src/internal/operators/throttleTime.ts:55",
         "export function throttleTime<T>(\n"
         "  duration: number,\n"
         "  scheduler: SchedulerLike = asyncScheduler,\n"
         "  config?: ThrottleConfig\n"
         "): MonoTypeOperatorFunction<T> {\n",
         {"duration", "scheduler", "config"}},
        {"timeoutWithTimeoutWith",
         "ts",
         "RxJS 7.8, src/internal/operators/timeoutWith.ts:11",
         "export function timeoutWith<T, R>(waitFor: number, switchTo: ObservableInput<R>, scheduler?: "
         "SchedulerLike): OperatorFunction<T, T | R>;\n",
         {"waitFor", "switchTo", "scheduler"}},
        {"PartitionPartition",
         "ts",
         "RxJS 7.8, src/internal/operators/partition.ts:56",
         "export function partition<T>(\n"
         "  predicate: (value: T, index: number) => boolean,\n"
         "  thisArg?: any\n"
         "): UnaryFunction<Observable<T>, [Observable<T>, Observable<T>]> {\n",
         {"predicate", "thisArg"}},
        {"takeWhileTakeWhile",
         "ts",
         "RxJS 7.8, src/internal/operators/takeWhile.ts:7",
         "export function takeWhile<T>(predicate: BooleanConstructor): OperatorFunction<T, "
         "TruthyTypesOf<T>>;\n",
         {"predicate"}},
        {"shareReplayShareReplay",
         "ts",
         "RxJS 7.8, src/internal/operators/shareReplay.ts:155",
         "export function shareReplay<T>(\n"
         "  configOrBufferSize?: ShareReplayConfig | number,\n"
         "  windowTime?: number,\n"
         "  scheduler?: SchedulerLike\n"
         "): MonoTypeOperatorFunction<T> {\n",
         {"configOrBufferSize", "windowTime", "scheduler"}},
        {"onErrorResumeNextWithOnErrorResumeNextWith",
         "ts",
         "RxJS 7.8, src/internal/operators/onErrorResumeNextWith.ts:84",
         "export function onErrorResumeNextWith<T, A extends readonly unknown[]>(\n"
         "  ...sources: [[...ObservableInputTuple<A>]] | [...ObservableInputTuple<A>]\n"
         "): OperatorFunction<T, T | A[number]> {\n",
         {"...sources"}},
        {"ShareDecl", "ts", "RxJS 7.8, src/internal/operators/share.ts:260", "    next: () => {\n", {}},
        {"ArgsPopResultSelector",
         "ts",
         "RxJS 7.8, src/internal/util/args.ts:9",
         "export function popResultSelector(args: any[]): ((...args: unknown[]) => unknown) | undefined {\n",
         {"args"}},
        {"mergeInternalsMergeInternals",
         "ts",
         "RxJS 7.8, src/internal/operators/mergeInternals.ts:21",
         "export function mergeInternals<T, R>(\n"
         "  source: Observable<T>,\n"
         "  subscriber: Subscriber<R>,\n"
         "  project: (value: T, index: number) => ObservableInput<R>,\n"
         "  concurrent: number,\n"
         "  onBeforeNext?: (innerValue: R) => void,\n"
         "  expand?: boolean,\n"
         "  innerSubScheduler?: SchedulerLike,\n"
         "  additionalFinalizer?: () => void\n"
         ") {\n",
         {"source", "subscriber", "project", "concurrent", "onBeforeNext", "expand", "innerSubScheduler",
          "additionalFinalizer"}},
        {"TapTap",
         "ts",
         "RxJS 7.8, src/internal/operators/tap.ts:76",
         "export function tap<T>(\n"
         "  next?: ((value: T) => void) | null,\n"
         "  error?: ((error: any) => void) | null,\n"
         "  complete?: (() => void) | null\n"
         "): MonoTypeOperatorFunction<T>;\n",
         {"next", "error", "complete"}},
        {"RepeatDecl",
         "ts",
         "RxJS 7.8, src/internal/operators/repeat.ts:134",
         "        const resubscribe = () => {\n",
         {}},
        {"catchErrorCatchError",
         "ts",
         "RxJS 7.8, src/internal/operators/catchError.ts:105",
         "export function catchError<T, O extends ObservableInput<any>>(\n"
         "  selector: (err: any, caught: Observable<T>) => O\n"
         "): OperatorFunction<T, T | ObservedValueOf<O>> {\n",
         {"selector"}},
        {"combineLatestAllCombineLatestAll",
         "ts",
         "RxJS 7.8, src/internal/operators/combineLatestAll.ts:48",
         "export function combineLatestAll<R>(project?: (...values: Array<any>) => R) {\n",
         {"project"}},
        {"Subscriber_error",
         "ts",
         "RxJS 7.8, src/internal/Subscriber.ts:116",
         "  protected _error(err: any): void {\n",
         {"err"}},
        {"Subscription_removeParent",
         "ts",
         "RxJS 7.8, src/internal/Subscription.ts:164",
         "  private _removeParent(parent: Subscription) {\n",
         {"parent"}},
        {"ConcatConcat",
         "ts",
         "RxJS 7.8, src/internal/operators/concat.ts:10",
         "export function concat<T, A extends readonly unknown[]>(\n"
         "  ...sourcesAndScheduler: [...ObservableInputTuple<A>, SchedulerLike]\n"
         "): OperatorFunction<T, T | A[number]>;\n",
         {"...sourcesAndScheduler"}},
        {"takeUntilTakeUntil",
         "ts",
         "RxJS 7.8, src/internal/operators/takeUntil.ts:45",
         "export function takeUntil<T>(notifier: ObservableInput<any>): MonoTypeOperatorFunction<T> {\n",
         {"notifier"}},
        {"publishReplayPublishReplay",
         "ts",
         "RxJS 7.8, src/internal/operators/publishReplay.ts:83",
         "export function publishReplay<T, R>(\n"
         "  bufferSize?: number,\n"
         "  windowTime?: number,\n"
         "  selectorOrScheduler?: TimestampProvider | OperatorFunction<T, R>,\n"
         "  timestampProvider?: TimestampProvider\n"
         ") {\n",
         {"bufferSize", "windowTime", "selectorOrScheduler", "timestampProvider"}},
        {"withLatestFromWithLatestFrom",
         "ts",
         "RxJS 7.8, src/internal/operators/withLatestFrom.ts:11",
         "export function withLatestFrom<T, O extends unknown[], R>(\n"
         "  ...inputs: [...ObservableInputTuple<O>, (...value: [T, ...O]) => R]\n"
         "): OperatorFunction<T, R>;\n",
         {"...inputs"}},
        {"distinctUntilChangedDistinctUntilChanged",
         "ts",
         "RxJS 7.8, src/internal/operators/distinctUntilChanged.ts:7",
         "export function distinctUntilChanged<T, K>(\n"
         "  comparator: (previous: K, current: K) => boolean,\n"
         "  keySelector: (value: T) => K\n"
         "): MonoTypeOperatorFunction<T>;\n",
         {"comparator", "keySelector"}},
        {"MergeMerge",
         "ts",
         "RxJS 7.8, src/internal/operators/merge.ts:22",
         "export function merge<T>(...args: unknown[]): OperatorFunction<T, unknown> {\n",
         {"...args"}},
        {"isFunctionIsFunction",
         "ts",
         "RxJS 7.8, src/internal/util/isFunction.ts:5",
         "export function isFunction(value: any): value is (...args: any[]) => any {\n",
         {"value"}},
        {"SubscriberExtends",
         "ts",
         "RxJS 7.8, src/internal/Subscriber.ts:140",
         "function bind<Fn extends (...args: any[]) => any>(fn: Fn, thisArg: any): Fn {\n",
         {"fn", "thisArg"}},
        {"onErrorResumeNextWithOnErrorResumeNextWith2",
         "ts",
         "RxJS 7.8, src/internal/operators/onErrorResumeNextWith.ts:5",
         "export function onErrorResumeNextWith<T, A extends readonly unknown[]>(\n"
         "  sources: [...ObservableInputTuple<A>]\n"
         "): OperatorFunction<T, T | A[number]>;\n",
         {"sources"}},
        {"endWithEndWith",
         "ts",
         "RxJS 7.8, src/internal/operators/endWith.ts:66",
         "export function endWith<T>(...values: Array<T | SchedulerLike>): MonoTypeOperatorFunction<T> {\n",
         {"...values"}},
        {"combineLatestCombineLatest",
         "ts",
         "RxJS 7.8, src/internal/operators/combineLatest.ts:22",
         "export function combineLatest<T, A extends readonly unknown[], R>(...sources: "
         "[...ObservableInputTuple<A>]): OperatorFunction<T, [T, ...A]>;\n",
         {"...sources"}},
        {"windowTimeWindowTime",
         "ts",
         "RxJS 7.8, src/internal/operators/windowTime.ts:106",
         "export function windowTime<T>(windowTimeSpan: number, ...otherArgs: any[]): OperatorFunction<T, "
         "Observable<T>> {\n",
         {"windowTimeSpan", "...otherArgs"}},
        {"groupByGroupBy",
         "ts",
         "RxJS 7.8, src/internal/operators/groupBy.ts:45",
         "export function groupBy<T, K, R>(\n"
         "  key: (value: T) => K,\n"
         "  element?: (value: T) => R,\n"
         "  duration?: (grouped: GroupedObservable<K, R>) => Observable<any>\n"
         "): OperatorFunction<T, GroupedObservable<K, R>>;\n",
         {"key", "element", "duration"}},
        {"MulticastMulticast",
         "ts",
         "RxJS 7.8, src/internal/operators/multicast.ts:71",
         "export function multicast<T, O extends ObservableInput<any>>(\n"
         "  subjectFactory: () => Subject<T>,\n"
         "  selector: (shared: Observable<T>) => O\n"
         "): OperatorFunction<T, ObservedValueOf<O>>;\n",
         {"subjectFactory", "selector"}},
        {"concatMapToConcatMapTo",
         "ts",
         "RxJS 7.8, src/internal/operators/concatMapTo.ts:74",
         "export function concatMapTo<T, R, O extends ObservableInput<unknown>>(\n"
         "  innerObservable: O,\n"
         "  resultSelector?: (outerValue: T, innerValue: ObservedValueOf<O>, outerIndex: number, innerIndex: "
         "number) => R\n"
         "): OperatorFunction<T, ObservedValueOf<O> | R> {\n",
         {"innerObservable", "resultSelector"}},
        {"windowTimeWindowTime2",
         "ts",
         "RxJS 7.8, src/internal/operators/windowTime.ts:13",
         "export function windowTime<T>(\n"
         "  windowTimeSpan: number,\n"
         "  windowCreationInterval: number,\n"
         "  scheduler?: SchedulerLike\n"
         "): OperatorFunction<T, Observable<T>>;\n",
         {"windowTimeSpan", "windowCreationInterval", "scheduler"}},
        {"groupByGroupBy2",
         "ts",
         "RxJS 7.8, src/internal/operators/groupBy.ts:133",
         "export function groupBy<T, K, R>(\n"
         "  key: (value: T) => K,\n"
         "  element?: (value: T) => R,\n"
         "  duration?: (grouped: GroupedObservable<K, R>) => Observable<any>,\n"
         "  connector?: () => Subject<R>\n"
         "): OperatorFunction<T, GroupedObservable<K, R>>;\n",
         {"key", "element", "duration", "connector"}},
        {"concatMapToConcatMapTo2",
         "ts",
         "RxJS 7.8, src/internal/operators/concatMapTo.ts:13",
         "export function concatMapTo<T, R, O extends ObservableInput<unknown>>(\n"
         "  observable: O,\n"
         "  resultSelector: (outerValue: T, innerValue: ObservedValueOf<O>, outerIndex: number, innerIndex: "
         "number) => R\n"
         "): OperatorFunction<T, R>;\n",
         {"observable", "resultSelector"}},
        {"ExpandExpand",
         "ts",
         "RxJS 7.8, src/internal/operators/expand.ts:73",
         "export function expand<T, O extends ObservableInput<unknown>>(\n"
         "  project: (value: T, index: number) => O,\n"
         "  concurrent = Infinity,\n"
         "  scheduler?: SchedulerLike\n"
         "): OperatorFunction<T, ObservedValueOf<O>> {\n",
         {"project", "concurrent", "scheduler"}},
        {"subscribeOnSubscribeOn",
         "ts",
         "RxJS 7.8, src/internal/operators/subscribeOn.ts:63",
         "export function subscribeOn<T>(scheduler: SchedulerLike, delay: number = 0): "
         "MonoTypeOperatorFunction<T> {\n",
         {"scheduler", "delay"}},
        {"findIndexFindIndex",
         "ts",
         "RxJS 7.8, src/internal/operators/findIndex.ts:14",
         "export function findIndex<T>(predicate: (value: T, index: number, source: Observable<T>) => "
         "boolean): OperatorFunction<T, number>;\n",
         {"predicate"}},
        {"mergeAllMergeAll",
         "ts",
         "RxJS 7.8, src/internal/operators/mergeAll.ts:64",
         "export function mergeAll<O extends ObservableInput<any>>(concurrent: number = Infinity): "
         "OperatorFunction<O, ObservedValueOf<O>> {\n",
         {"concurrent"}},
        {"ThrottleDecl",
         "ts",
         "RxJS 7.8, src/internal/operators/throttle.ts:92",
         "    const endThrottling = () => {\n",
         {}},
        {"ShareDecl2",
         "ts",
         "RxJS 7.8, src/internal/operators/share.ts:226",
         "          error: (err) => {\n",
         {"err"}},
        {"AuditAudit",
         "ts",
         "RxJS 7.8, src/internal/operators/audit.ts:53",
         "export function audit<T>(durationSelector: (value: T) => ObservableInput<any>): "
         "MonoTypeOperatorFunction<T> {\n",
         {"durationSelector"}},
        {"SubscriberCreate",
         "ts",
         "RxJS 7.8, src/internal/Subscriber.ts:34",
         "  static create<T>(next?: (x?: T) => void, error?: (e?: any) => void, complete?: () => void): "
         "Subscriber<T> {\n",
         {"next", "error", "complete"}},
        {"debounceTimeEmitWhenIdle",
         "ts",
         "RxJS 7.8, src/internal/operators/debounceTime.ts:79",
         "    function emitWhenIdle(this: SchedulerAction<unknown>) {\n",
         {}},
        {"OperatorSubscriberUnsubscribe",
         "ts",
         "RxJS 7.8, src/internal/operators/OperatorSubscriber.ts:104",
         "  unsubscribe() {\n",
         {}},
        {"SubscriberComplete",
         "ts",
         "RxJS 7.8, src/internal/Subscriber.ts:175",
         "  complete(): void {\n",
         {}},
        {"ShareDecl3",
         "ts",
         "RxJS 7.8, src/internal/operators/share.ts:232",
         "          complete: () => {\n",
         {}},
        {"DematerializeDematerialize",
         "ts",
         "RxJS 7.8, src/internal/operators/dematerialize.ts:54",
         "export function dematerialize<N extends ObservableNotification<any>>(): OperatorFunction<N, "
         "ValueFromNotification<N>> {\n",
         {}},
        {"concatAllConcatAll",
         "ts",
         "RxJS 7.8, src/internal/operators/concatAll.ts:60",
         "export function concatAll<O extends ObservableInput<any>>(): OperatorFunction<O, "
         "ObservedValueOf<O>> {\n",
         {}},
        {"PairwisePairwise",
         "ts",
         "RxJS 7.8, src/internal/operators/pairwise.ts:48",
         "export function pairwise<T>(): OperatorFunction<T, [T, T]> {\n",
         {}},
        {"PipePipe",
         "ts",
         "RxJS 7.8, src/internal/util/pipe.ts:5",
         "export function pipe<T, A>(fn1: UnaryFunction<T, A>): UnaryFunction<T, A>;\n",
         {"fn1"}},
        {"SubscriberNext",
         "ts",
         "RxJS 7.8, src/internal/Subscriber.ts:67",
         "  next(value: T): void {\n",
         {"value"}},
        {"defaultIfEmptyDefaultIfEmpty",
         "ts",
         "RxJS 7.8, src/internal/operators/defaultIfEmpty.ts:40",
         "export function defaultIfEmpty<T, R>(defaultValue: R): OperatorFunction<T, T | R> {\n",
         {"defaultValue"}},
        {"takeWhileTakeWhile2",
         "ts",
         "RxJS 7.8, src/internal/operators/takeWhile.ts:5",
         "export function takeWhile<T>(predicate: BooleanConstructor, inclusive: true): "
         "MonoTypeOperatorFunction<T>;\n",
         {"predicate", "inclusive"}},
        {"LiftHasLift",
         "ts",
         "RxJS 7.8, src/internal/util/lift.ts:9",
         "export function hasLift(source: any): source is { lift: InstanceType<typeof Observable>['lift'] } "
         "{\n",
         {"source"}},
        {"PublishPublish",
         "ts",
         "RxJS 7.8, src/internal/operators/publish.ts:34",
         "export function publish<T, O extends ObservableInput<any>>(selector: (shared: Observable<T>) => "
         "O): OperatorFunction<T, ObservedValueOf<O>>;\n",
         {"selector"}},
        {"SubscriberError",
         "ts",
         "RxJS 7.8, src/internal/Subscriber.ts:162",
         "  error(err: any): void {\n",
         {"err"}},
    };
    // Callers share this one vector, so a reference or iterator taken from it remains usable
    // between calls, and nothing changes it after it is built. Overloads of one function stay
    // separate entries with their own lists: GroupByGroupBy2 in lower camel case, groupByGroupBy2,
    // adds "connector" to the three names of groupByGroupBy, so the entries are told apart by case
    // name and not by function name.
    return declarations;
}

}  // namespace testsupport
