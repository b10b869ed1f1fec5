-- Helpers of the gateway itself, outside the public schema so that they are not callable as procedures.
create schema if not exists korvel_lp;

-- A single-object response needs exactly one row; otherwise the request's transaction is rolled back.
create or replace function korvel_lp.exactly_one(p_count bigint) returns boolean
language plpgsql immutable as $$
begin
  if p_count <> 1 then
    raise exception 'JSON object requested, multiple (or no) rows returned'
      using errcode = 'PT116', detail = format('The result contains %s rows', p_count);
  end if;
  return true;
end
$$;
