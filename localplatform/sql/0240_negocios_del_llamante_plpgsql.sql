-- The row rules call negocios_del_llamante() once per statement. As a SQL function with its own rights it
-- was planned again at every call; in PL/pgSQL its query plan is kept for the connection's life. The
-- answer is the same: the token's business, and for a person (not a terminal) the businesses they own,
-- their profile's business and those where they work with access on.
create or replace function korvel_private.negocios_del_llamante() returns text[]
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_claims jsonb := coalesce(nullif(current_setting('request.jwt.claims', true), ''), '{}')::jsonb;
  v_sub text := v_claims ->> 'sub';
  v_persona boolean := coalesce(v_claims ->> 'is_terminal', 'false') <> 'true';
  v_negocio text := nullif(v_claims ->> 'id_negocio', '');
  v_ids text[];
begin
  select coalesce(array_agg(distinct t.id) filter (where t.id is not null), '{}') into v_ids from (
    select v_negocio as id
    union all
    select n.id from negocios n where v_persona and n.id_profile = v_sub
    union all
    select pr.id_negocio from profiles pr where v_persona and pr.id = v_sub
    union all
    select e.id_negocio from empleados_negocio e where v_persona and e.id = v_sub and e.estado_acceso
  ) t;
  return v_ids;
end
$$;
